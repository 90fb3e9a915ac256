#pragma once

#include <vq/model/meta/Type.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rq::zero::meta {

/// Finds the types of all registered metamodels by name.
///
/// A metamodel appears here whole or not at all, and never changes afterwards. Looking something up takes
/// no lock, and is safe while another thread registers.
class MetaRegistry {
public:
    /// Never null, and never destroyed.
    static MetaRegistry* getInstance();

    /// By its qualified, scoped or dotted name: "ir.Chart", "VQ::ir::Chart" or "VQ.ir.Chart". Null if
    /// there is none.
    Type getType(std::u16string const& name) const;
    PrimitiveType getPrimitiveType(std::u16string const& name) const;
    Class getClass(std::u16string const& name) const;

    std::vector<Package> const& getRootPackages() const;

    /// Null for a type that was registered without one.
    CollectionFactory getCollectionFactory(Type const& type) const { return type->m_collectionFactory; }
    BuilderFactory getBuilderFactory(Type const& type) const { return type->m_builderFactory; }

    /// A builder of `metaClass` for `model`. Raises `NoSuchBuilder` for an abstract class.
    std::unique_ptr<ModelElement::Builder> createBuilder(Class const& metaClass, Model const& model) const;

    /// Whether `type` was registered for the C++ type with this `typeid(T).name()`.
    bool isCorrectTypeForTypeId(PrimitiveType const& type, std::string const& typeIdName) const;

    /// These two describe a type of a metamodel that is still being made.
    void registerType(Type const& type, CollectionFactory collectionFactory, BuilderFactory builderFactory);
    void registerTypeNames(Type const& type, std::string const& scopedName, std::string const& dottedName,
                           std::string const& typeIdName);

private:
    friend class AbstractMetaPackage;
    struct Index;

    MetaRegistry();
    ~MetaRegistry();

    /// Freezes `objects`, takes them over and makes the types below `root` known. An earlier root package
    /// with the same UUID, if it has one, is no longer found.
    void publish(Package const& root, std::vector<std::unique_ptr<MetaObject>>& objects);

    std::mutex m_mutex;                  ///< Held by whoever publishes.
    std::unique_ptr<Index> m_ownedIndex; ///< Owns the earlier ones too, which a reader may still be using.
    std::atomic<Index const*> m_index = nullptr;
};

} // namespace rq::zero::meta
