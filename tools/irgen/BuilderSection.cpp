/*
 * Generates the builders of a model class in up to three layers. BuilderImpl stores the values of
 * the properties that the class itself declares, BuilderBase adds the chaining operations and
 * passes on what its level does not take, and a concrete class also gets a final Builder that
 * creates the element. builderOf gathers the pieces from the facets of the type's members and
 * fills these templates with them.
 */
#include "Facet.hpp"
#include "Sections.hpp"

namespace irgen {
namespace {

// A property goes first to the class's own level, whose answer is the index to mark as set or
// NOT_TAKEN, and in the latter case to the base builder. The using declaration keeps the inherited
// doSetOrAdd overloads visible, which matters when a class writes only one of them or none.
// BaseBuilder comes first among the bases, so the base level exists before BuilderImpl receives a
// reference to it.
constexpr std::string_view levelHeader = R"(
/// What a builder holds for the properties that `${Type}` itself declares.
class ${Type}::Impl::BuilderImpl : public rq::zero::internal::BuilderLevel<${BaseLevel}> {
public:
    using BuilderLevel::BuilderLevel;
    using BuilderLevel::doSetOrAdd;
${takers}
${levelOperations}
${levelFields}
};

/// The operations that the builder `B` of a `${Type}` or of a subclass has. They chain.
template <class B>
class ${Type}::Impl::BuilderBase : public ${BaseBuilder}, protected ${Type}::Impl::BuilderImpl {
public:
${builderOperations}
    void setOrAdd(rq::zero::meta::Property const& property, rq::zero::Value const& value) override {
        if (!this->markIfTaken(BuilderImpl::doSetOrAdd(property, value)))
            ${BaseBuilder}::setOrAdd(property, value);
    }

    void setOrAdd(rq::zero::meta::Property const& property, ChildBuilder& child) override {
        if (!this->markIfTaken(BuilderImpl::doSetOrAdd(property, child)))
            ${BaseBuilder}::setOrAdd(property, child);
    }

protected:
    BuilderBase() : BuilderImpl(static_cast<${BaseLevel}&>(*this)) {}

private:
    B& given(unsigned long index) {
        this->markSet(index);
        return static_cast<B&>(*this);
    }
};

)";

constexpr std::string_view valueTakerDeclaration =
    "    long doSetOrAdd(rq::zero::meta::Property const& property, rq::zero::Value const& value);\n";

constexpr std::string_view valueTaker = R"(
long ${Type}::Impl::BuilderImpl::doSetOrAdd(meta::Property const& property, Value const& value) {
    switch (ownIndex(property, ${Type}::metaClass())) {
${cases}
    }
    return NOT_TAKEN;
}

)";

constexpr std::string_view childTakerDeclaration =
    "    long doSetOrAdd(rq::zero::meta::Property const& property, ChildBuilder& child);\n";

// A child that does not fit is turned down before the switch, so it moves on to the base builder
// like a property of another class.
constexpr std::string_view childTaker = R"(
long ${Type}::Impl::BuilderImpl::doSetOrAdd(meta::Property const& property, ChildBuilder& child) {
    if (!fits(property, child))
        return NOT_TAKEN;
    switch (ownIndex(property, ${Type}::metaClass())) {
${cases}
    }
    return NOT_TAKEN;
}

)";

constexpr std::string_view builderHeader = R"(
/// Creates a `${Type}`, with its children, in one step.
class ${Type}::Builder final : public ${Type}::Impl::BuilderBase<${Type}::Builder> {
public:
    using Product = ${Type};

    /// A builder without a model gets one from the `createInto` or the parent builder that it is given to.
    Builder() {}
    explicit Builder(rq::zero::Model const& model) { setModel(model); }

    rq::zero::meta::Class const& getMetaClass() const override { return ${Type}::metaClass(); }

private:
    rq::zero::ModelElement construct(boost::uuids::uuid const& uuid) override;
    void linkReferences(rq::zero::ModelElement::Impl& element) override;
    void cascadeCreation(rq::zero::ModelElement::Impl& element) override;
};

)";

// The casts rely on receiving an element of exactly the type that construct makes.
constexpr std::string_view builderSource = R"(
ModelElement ${Type}::Builder::construct(boost::uuids::uuid const& uuid) {
    return ModelElement(new ${Type}::Impl(*this, uuid));
}

void ${Type}::Builder::linkReferences(ModelElement::Impl& element) {
    static_cast<${Type}::Impl&>(element).linkReferences(*this);
}

void ${Type}::Builder::cascadeCreation(ModelElement::Impl& element) {
    static_cast<${Type}::Impl&>(element).cascadeCreation(*this);
}

)";

} // namespace

Code builderOf(Member type) {
    Names const names = namesOfType(type);
    std::string const valueCases = section(type, &Facet::valueCase);
    std::string const childCases = section(type, &Facet::childCase);
    std::string const operations = section(type, &Facet::levelOperations);
    std::string const fields = section(type, &Facet::levelField);
    // A class without a base derives straight from the base level, which ends the chain of
    // setOrAdd calls. The private section and its friend declaration appear only if there are
    // fields, and the friendship lets the Impl read them.
    Names const parts{
        {"BaseBuilder", fill(type.base() ? "${Base}::Impl::BuilderBase<B>" : "${BaseLevel}", names)},
        {"takers", fillIf(!valueCases.empty(), valueTakerDeclaration, names) +
                       fillIf(!childCases.empty(), childTakerDeclaration, names)},
        {"levelOperations", operations.empty() ? "" : '\n' + operations},
        {"levelFields",
         fillIf(!fields.empty(), "\n\nprivate:\n    friend ${Type}::Impl;\n\n", names) + fields},
        {"builderOperations", section(type, &Facet::builderOperations, "\n")}};

    // Each taker is defined under the same condition as it is declared above. If the two differed,
    // the generated code would lack a definition or define an undeclared member.
    return {fill(levelHeader, with(names, parts)) + fillIf(isConcrete(type), builderHeader, names),
            fillIf(!valueCases.empty(), valueTaker, with(names, {{"cases", valueCases}})) +
                fillIf(!childCases.empty(), childTaker, with(names, {{"cases", childCases}})) +
                fillIf(isConcrete(type), builderSource, names)};
}

} // namespace irgen
