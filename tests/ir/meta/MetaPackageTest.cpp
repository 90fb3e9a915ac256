/*
 * Pins down the metamodel that describes the `ir` classes: its members and their numbers, uuids,
 * property settings, associations, package tree, and the lookups and factories of the registry.
 * Most tests gather members with `all` and check a rule on each of them, while others compare
 * chosen members with fixed values. A change to the model's classes or properties therefore shows
 * up as changed counts, numbers or summaries. The registry tests go one step further and build
 * real elements and collections from what the metamodel says.
 */
#include <vq/base/Utf.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <map>
#include <set>
#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using testing::SizeIs;
using ux::i18n::ustring_to_utf8;

class IrMetamodel : public testing::Test {
protected:
    // Walks the package by member number and keeps what can be cast to `Kind`. A general kind such
    // as `Element` thus includes its special kinds, and the result stays in the order of the
    // numbers, on which the list of abstract classes further down relies.
    template <class Kind>
    std::vector<Kind> all() const {
        std::vector<Kind> members;
        for (std::size_t number = 0; number < package.getMemberCount(); ++number)
            if (Kind const member = cast<Kind>(package.getMember(number)))
                members.push_back(member);
        return members;
    }

    VQ::MetaPackageVq_ir const& package = *VQ::MetaPackageVq_ir::getInstance();
    meta::MetaRegistry const& registry = *meta::MetaRegistry::getInstance();
};

template <class Member>
std::string qualifiedNameOf(Member const& member) {
    return ustring_to_utf8(member->getQualifiedName());
}

// Puts a property into one line as name, type, default, index and settings. For example,
// `ir.Data.scope` becomes "ir.Data.scope: ir.DataScope = LOCAL #10 ordered unique".
std::string summaryOf(meta::Property const& property) {
    std::string text = qualifiedNameOf(property) + ": " + qualifiedNameOf(property->getType());
    // Brackets mark a property with many values and name the property it is keyed by. They are
    // empty when there is no key, as in `ir.Data[]`.
    if (!property->isSingleValued())
        text += '[' + (property->getQualifiedBy() ? qualifiedNameOf(property->getQualifiedBy()) : "") + ']';
    if (property->getDefaultValue())
        text += " = " + ustring_to_utf8(*property->getDefaultValue());
    // A property without a storage slot, such as the derived `ir.Chart.name`, has no index and so
    // no number in its summary.
    if (property->getIndex() != meta::Property::Impl::NO_INDEX)
        text += " #" + std::to_string(property->getIndex());
    // The settings appear in this fixed order, and the expected texts have to follow it.
    for (auto const& [isSet, setting] : {std::pair{property->getIsComposite(), " composite"},
                                         {property->getIsDerived(), " derived"},
                                         {property->getIsReadOnly(), " read-only"},
                                         {property->getIsOrdered(), " ordered"},
                                         {property->getIsUnique(), " unique"},
                                         {property->getIsTransient(), " transient"}})
        text += isSet ? setting : "";
    return text;
}

TEST_F(IrMetamodel, HasAllItsMembers) {
    EXPECT_THAT(all<meta::Element>(), SizeIs(294));
    // The counts from here on add up to the 294 elements: 3 + 35 + 177 + 3 + 8 + 8 + 57 + 3. A new
    // member changes its own line, the total and the first position that is refused, since
    // positions run from 0 to 293.
    EXPECT_THAT(all<meta::Package>(), SizeIs(3));
    EXPECT_THAT(all<meta::Class>(), SizeIs(35));
    EXPECT_THAT(all<meta::Property>(), SizeIs(177));
    EXPECT_THAT(all<meta::DataType>(), SizeIs(3));
    EXPECT_THAT(all<meta::PrimitiveType>(), SizeIs(8));
    EXPECT_THAT(all<meta::Enum>(), SizeIs(8));
    EXPECT_THAT(all<meta::EnumLiteral>(), SizeIs(57));
    EXPECT_THAT(all<meta::Operation>(), SizeIs(3));
    EXPECT_REFUSED(package.getMember(294), PositionOutOfRange);
}

TEST_F(IrMetamodel, GivesEachMemberItsOwnFixedUuid) {
    std::set<boost::uuids::uuid> seen;
    for (meta::Element const& member : all<meta::Element>()) {
        if (cast<meta::Package>(member))
            continue;
        SCOPED_TRACE(ustring_to_utf8(member->getName()));
        // A name-based uuid depends on nothing but its input, so it is the same in each run and
        // the values below can be fixed. Its version shows in the third group, which starts with a
        // 3.
        EXPECT_EQ(member->getUuid().version(), boost::uuids::uuid::version_name_based_md5);
        // `insert` reports false for a value already present, so this fails at the second of two
        // members that share a uuid.
        EXPECT_TRUE(seen.insert(member->getUuid()).second);
    }

    std::pair<meta::Element, std::string> const cases[] = {
        {package.getMember(0), "83369027-205f-32ed-9915-6740ffcebcab"},
        {Chart::metaClass(), "1318b6e4-e083-3c8e-ae23-b021acfa1627"},
        {Object::Meta::pkid(), "f24c353d-2ca5-36dd-9731-42130d095792"},
        {Transition::Meta::label(), "4886f616-1842-308e-9d7d-92c0d28b53be"}, // Derived from its name.
        {Junction::Meta::parent(), "501c0690-2af9-3e2d-963d-20f08ced1ec9"},
        {JunctionOutPort::Meta::parent(), "f848f0db-9fd0-3faa-800a-7bc54fc63599"},
        {package.getMember(293), "eb8780d8-cf9b-3c93-87cc-5299e43dba7a"}};
    for (auto const& [member, uuid] : cases)
        EXPECT_EQ(to_string(member->getUuid()), uuid);
}

TEST_F(IrMetamodel, RegistersEachKindOfPropertyWithItsSettings) {
    // The keys are positions in the package. A member inserted earlier moves the later ones, and
    // these keys must then move too, even if the summaries stay as they are.
    std::map<std::size_t, std::string> const members{
        {9, "ir.Chart.topVirtualState: ir.State #3 composite ordered unique"},
        {10, "ir.Chart.name: String derived ordered unique"},
        {33, "ir.Chart.actionLanguage: ir.ActionLanguage derived read-only ordered unique transient"},
        {34, "ir.Chart.objectMap: ir.Object[ir.Object.pkid] #26"},
        {42, "ir.Container.containers: ir.Container[] #8 composite ordered unique"},
        {54, "ir.Container.data: ir.Data[] composite derived"},
        {57, "ir.Container.outgoingTransitions: ir.Transition[] derived read-only ordered"},
        {64, "ir.Container.defaultInPort: ir.ContainerInPort composite derived read-only unique transient"},
        {96, "ir.Data.scope: ir.DataScope = LOCAL #10 ordered unique"},
        {111, "ir.DiagnosticSettings.VQUnreachableExecutionPathDiag: ir.DiagnosticType = NO_DIAGNOSTIC "
              "ordered unique"},
        {145, "ir.Object.pkid: UnlimitedNatural #1 read-only ordered unique transient"},
        {150, "ir.Object.tags: ir.tag.ObjectTag[ir.tag.ObjectTag.type] #6 composite"},
        {170, "ir.State.history: Boolean #27 ordered unique"},
        {212, "ir.Variable.sizeInfo: UInteger64[] #16 ordered"},
        {290, "ir.tag.ObjectTag.impl: ir.OpaquePtr #2 ordered unique"}};
    for (auto const& [number, summary] : members)
        EXPECT_EQ(summaryOf(package.member<meta::Property>(number)), summary);
}

TEST_F(IrMetamodel, NumbersTheStoredPropertiesOfEachClassWithoutAGap) {
    for (meta::Class const& type : all<meta::Class>()) {
        EXPECT_TRUE(type->isSubtypeOf(ModelElement::metaClass())) << qualifiedNameOf(type);
        // The count starts at 0 for each class and covers inherited properties as well. In
        // `ExclusiveState` the 28 stored properties take the indices 0 to 27, and the last of them
        // is `ir.State.history`, listed above with #27.
        unsigned long index = 0;
        for (meta::Property const& property : type->getStoredProperties())
            EXPECT_EQ(property->getIndex(), index++) << qualifiedNameOf(property);
    }
    EXPECT_THAT(ExclusiveState::metaClass()->getStoredProperties(), SizeIs(28));
}

TEST_F(IrMetamodel, LinksBothEndsOfEachAssociation) {
    int ends = 0;
    for (meta::Property const& property : all<meta::Property>()) {
        SCOPED_TRACE(qualifiedNameOf(property));
        EXPECT_TRUE(property->getIsQualificationUnique());
        // An association is met once from each side, so the 36 ends form 18 pairs. Going to the
        // opposite and back must lead to the same property, and the opposite must belong to the
        // type that this property refers to.
        if (meta::Property const opposite = property->getOpposite()) {
            ++ends;
            EXPECT_EQ(opposite->getOpposite(), property);
            EXPECT_EQ(opposite->getOwningType(), property->getType());
        }
    }
    EXPECT_EQ(ends, 36);
}

TEST_F(IrMetamodel, CountsEveryEnumerationInIntegers) {
    for (meta::Enum const& type : all<meta::Enum>())
        EXPECT_EQ(type->getUnderlyingType(), meta::typeOf<int>()) << qualifiedNameOf(type);
}

TEST_F(IrMetamodel, NestsItsPackagesBelowAnUnnamedRoot) {
    meta::Package const tags = tag::ObjectTag::metaClass()->getOwningPackage();
    meta::Package const ir = tags->getParentPackage();
    meta::Package const root = ir->getParentPackage();

    EXPECT_EQ(ir, Chart::metaClass()->getOwningPackage());
    EXPECT_EQ(root->getName(), u"");
    EXPECT_THAT(registry.getRootPackages(), testing::Contains(root));
    EXPECT_THAT(ustring_to_utf8(root->getUri()), testing::EndsWith("/rq0/vq_ir/19700101"));
    // A package's URI is the root's plus the dotted path of the package. The tag package therefore
    // ends in "/ir.tag" and not in "/ir/tag", even though it is nested in `ir`.
    EXPECT_EQ(ir->getUri(), root->getUri() + u"/ir");
    EXPECT_EQ(tags->getUri(), root->getUri() + u"/ir.tag");
}

TEST_F(IrMetamodel, IsFoundByEveryNameOfAType) {
    for (meta::Type const& type : all<meta::Type>())
        EXPECT_EQ(registry.getType(type->getQualifiedName()), type) << qualifiedNameOf(type);
    // The leading `VQ` may be left out, and both dots and double colons separate the parts.
    for (auto const* name : {u"ir.tag.TypeEnum", u"VQ.ir.tag.TypeEnum", u"VQ::ir::tag::TypeEnum"})
        EXPECT_EQ(registry.getType(name), meta::typeOf<tag::TypeEnum>());
    EXPECT_FALSE(registry.getType(u""));
    // This name belongs to a type that is not a class, so the search for a class gives null
    // instead of an error.
    EXPECT_FALSE(registry.getClass(u"ir.DataScope"));

    meta::PrimitiveType const opaque = registry.getPrimitiveType(u"void*");
    // The type id must be that of `void*` itself. Another pointer type does not pass for it.
    EXPECT_TRUE(registry.isCorrectTypeForTypeId(opaque, typeid(void*).name()));
    EXPECT_FALSE(registry.isCorrectTypeForTypeId(opaque, typeid(Vemo::Fcn*).name()));
}

TEST_F(IrMetamodel, BuildsEveryConcreteClassAndNoOther) {
    Model const model = Model::create();
    std::vector<std::string> abstract;
    for (meta::Class const& type : all<meta::Class>()) {
        if (type->getIsAbstract()) {
            abstract.push_back(ustring_to_utf8(type->getName()));
            EXPECT_REFUSED(registry.createBuilder(type, model), NoSuchBuilder);
        } else {
            // Comparing the built element's class with the one asked for finds a builder that is
            // registered under the wrong class.
            EXPECT_EQ(registry.createBuilder(type, model)->create({})->getMetaClass(), type);
        }
    }
    // The comparison includes the order, which is that of the member numbers because `all` keeps
    // it.
    EXPECT_THAT(abstract, ElementsAre("Container", "Function", "InPort", "Object", "OutPort", "Port", "State",
                                      "Symbol"));
}

TEST_F(IrMetamodel, MakesASequenceForAnOrderedPropertyAndElseASet) {
    Model const model = Model::create();
    Chart const owner = Chart::create(model, {});
    // The factory returns a raw pointer that the caller has to delete, hence the `unique_ptr`. The
    // property given need not be of the type asked for: here it serves to choose between ordered
    // and unordered.
    auto const make = [&](meta::Type const& type, meta::Property const& property) {
        return std::unique_ptr<AbstractOwnedCollection>(registry.getCollectionFactory(type)(owner, property));
    };
    meta::Property const ordered = Chart::Meta::context();
    meta::Property const unordered = Chart::Meta::objectMap();

    // Two choices show in these four results. The property decides between sequence and set, and
    // the type decides between a collection of elements and one of plain values, which
    // enumerations and structs use.
    EXPECT_TRUE(dynamic_cast<ElementSequence<Context>*>(make(Context::metaClass(), ordered).get()));
    EXPECT_TRUE(dynamic_cast<UnorderedElementSet<Object>*>(make(Object::metaClass(), unordered).get()));
    EXPECT_TRUE(dynamic_cast<PrimitiveSequence<DataScope>*>(make(meta::typeOf<DataScope>(), ordered).get()));
    EXPECT_TRUE(dynamic_cast<PrimitiveSet<DataBounds>*>(make(meta::typeOf<DataBounds>(), unordered).get()));

    for (meta::Type const& type : all<meta::Type>()) {
        SCOPED_TRACE(qualifiedNameOf(type));
        // Primitive types have no factory, and `make` would call a null one, so they are kept away
        // from it.
        if (type->getKind() == meta::TypeKind::PRIMITIVE)
            EXPECT_EQ(registry.getCollectionFactory(type), nullptr);
        else
            EXPECT_EQ(make(type, ordered)->getCollectionType(), type);
    }
}

} // namespace
} // namespace vq_test
