/*
 * Keeps the name tables of the registered metamodels and swaps in a new one at each registration.
 * `publish` completes and freezes the new meta objects, builds a fresh `Index` under the lock and
 * stores its address in `m_index` with release order. Lookups load that pointer with acquire
 * order, so they see a finished index without locking. `registerType` and `registerTypeNames` have
 * to run before `publish`, which freezes the types they write to.
 */
#include <vq/base/Utf.hpp>
#include <vq/model/core/Builder.hpp>
#include <vq/model/meta/Class.hpp>
#include <vq/model/meta/FrameworkPackage.hpp>
#include <vq/model/meta/MetaRegistry.hpp>
#include <vq/model/meta/Package.hpp>

#include <unordered_map>

namespace rq::zero::meta {

/// What the registry knew at one moment.
struct MetaRegistry::Index {
    std::vector<Package> roots;
    std::unordered_map<std::u16string, Type> types;
    std::vector<std::unique_ptr<MetaObject>> objects; ///< Those of the newest root.
    // Keeps replaced indexes alive, and with them the meta objects that bare handles point to and
    // the vectors that `getRootPackages` returned by reference.
    std::unique_ptr<Index> previous;

    void addTypesOf(Package const& package) {
        for (Type const& type : package->getOwnedTypes()) {
            // Assignment lets the later type win: `publish` puts the newest root last, so its
            // types take over names that an earlier root also uses.
            types[type->getQualifiedName()] = type;
            for (std::string const& name : {type->getScopedName(), type->getDottedName()})
                if (!name.empty())
                    types[ux::i18n::utf8_to_ustring(name)] = type;
        }
        for (Package const& subpackage : package->getSubpackages())
            addTypesOf(subpackage);
    }
};

MetaRegistry::MetaRegistry() {
    // Runs while `getInstance` is still initialising its static, so the registration has to work
    // with the reference passed here; calling `getInstance` from it would re-enter that
    // initialisation. Lookups dereference `m_index` unchecked and rely on this first registration.
    registerFrameworkPackage(*this);
}

MetaRegistry::~MetaRegistry() = default;

MetaRegistry* MetaRegistry::getInstance() {
    static auto* const instance = new MetaRegistry;
    return instance;
}

Type MetaRegistry::getType(std::u16string const& name) const {
    auto const& types = m_index.load(std::memory_order_acquire)->types;
    auto const entry = types.find(name);
    return entry == types.end() ? Type() : entry->second;
}

PrimitiveType MetaRegistry::getPrimitiveType(std::u16string const& name) const {
    // Also null when the name belongs to a type of another kind.
    return cast<PrimitiveType>(getType(name));
}

Class MetaRegistry::getClass(std::u16string const& name) const {
    return cast<Class>(getType(name));
}

std::vector<Package> const& MetaRegistry::getRootPackages() const {
    return m_index.load(std::memory_order_acquire)->roots;
}

std::unique_ptr<ModelElement::Builder> MetaRegistry::createBuilder(Class const& metaClass,
                                                                   Model const& model) const {
    BuilderFactory const factory = getBuilderFactory(metaClass);
    if (!factory)
        refuse<rq0::messages::NoSuchBuilder>(metaClass->getQualifiedName());
    return factory(model);
}

bool MetaRegistry::isCorrectTypeForTypeId(PrimitiveType const& type, std::string const& typeIdName) const {
    return type && !typeIdName.empty() && type->getTypeIdName() == typeIdName;
}

void MetaRegistry::registerType(Type const& type, CollectionFactory collectionFactory,
                                BuilderFactory builderFactory) {
    // The one `thawed` call guards the plain assignment below as well: a frozen type raises before
    // anything is written.
    type->thawed(type->m_collectionFactory) = collectionFactory;
    type->m_builderFactory = builderFactory;
}

void MetaRegistry::registerTypeNames(Type const& type, std::string const& scopedName,
                                     std::string const& dottedName, std::string const& typeIdName) {
    type->thawed(type->m_scopedName) = scopedName;
    type->m_dottedName = dottedName;
    type->m_typeIdName = typeIdName;
}

void MetaRegistry::publish(Package const& root, std::vector<std::unique_ptr<MetaObject>>& objects) {
    for (auto const& object : objects) {
        // Derived data is filled in before the freeze, and both happen before the store that lets
        // readers see the object.
        object->complete();
        object->m_isFrozen = true;
    }

    std::lock_guard const lock(m_mutex);
    auto index = std::make_unique<Index>();
    if (m_ownedIndex)
        index->roots = m_ownedIndex->roots;
    // A nil UUID identifies nothing, so a root that has one replaces no other.
    if (!root->getUuid().is_nil())
        std::erase_if(index->roots,
                      [&](Package const& other) { return other->getUuid() == root->getUuid(); });
    index->roots.push_back(root);
    // The names are collected anew instead of copied from the old index, so those of a replaced
    // root disappear.
    for (Package const& package : index->roots)
        index->addTypesOf(package);

    // Nothing fails from here on.
    index->objects = std::move(objects);
    // The old index has to move into the chain before `m_ownedIndex` is overwritten, or it would
    // be destroyed under its readers.
    index->previous = std::move(m_ownedIndex);
    m_ownedIndex = std::move(index);
    m_index.store(m_ownedIndex.get(), std::memory_order_release);
}

} // namespace rq::zero::meta
