#include <support/Values.hpp>

namespace vq_test {
namespace {

/// A metamodel of one enumeration, `Colour`, with the literals CRIMSON and RED for 1 and GREEN for 2.
class Palette : public meta::AbstractMetaPackage {
public:
    Palette(std::u16string const& name, boost::uuids::uuid const& uuid)
        : root(createPackage(name, u"urn:" + name)) {
        root->setUuid(uuid);
        colour->setOwningPackage(root);
        addLiteral(u"RED", 1);
        addLiteral(u"GREEN", 2)->setPublicId(std::u16string(u"go"));
        addLiteral(u"CRIMSON", 1);
    }

    void publish() { registerRootPackage(root); }

    meta::Package const root;
    meta::Enum const colour = createEnum(u"Colour", {});

private:
    meta::EnumLiteral addLiteral(std::u16string const& name, int value) {
        meta::EnumLiteral const literal = createEnumLiteral(name, value, {});
        literal->setParentEnum(colour);
        return literal;
    }
};

meta::Type typeNamed(std::u16string const& name) {
    return meta::MetaRegistry::getInstance()->getType(name);
}

TEST(MetaRegistry, KnowsAMetamodelOnlyOnceItIsPublishedAndThenKeepsItAsItIs) {
    Palette palette(u"frozen", {{1}});
    EXPECT_NE(typeNamed(u"frozen.Colour"), palette.colour);

    palette.publish();
    EXPECT_EQ(typeNamed(u"frozen.Colour"), palette.colour);
    EXPECT_REFUSED(palette.colour->setName(u"Hue"), CannotModifyMetamodel);
    EXPECT_REFUSED(meta::MetaRegistry::getInstance()->registerType(palette.colour, nullptr, nullptr),
                   CannotModifyMetamodel);
    EXPECT_REFUSED(meta::PropertySerializerRegistry::getInstance()->registerPropertySerializer(palette.colour,
                                                                                               nullptr, ""),
                   CannotModifyMetamodel);
}

TEST(MetaRegistry, ReplacesARootPackageOfTheSameUuidAndLeavesItsObjectsReadable) {
    Palette(u"old", {{2}}).publish();
    meta::Type const old = typeNamed(u"old.Colour");
    Palette(u"new", {{2}}).publish();

    EXPECT_FALSE(typeNamed(u"old.Colour"));
    EXPECT_TRUE(typeNamed(u"new.Colour"));
    EXPECT_EQ(old->getQualifiedName(), u"old.Colour");
}

TEST(MetaRegistry, KeepsRootPackagesWithoutAUuidApart) {
    Palette(u"first", {}).publish();
    Palette(u"second", {}).publish();
    EXPECT_TRUE(typeNamed(u"first.Colour"));
    EXPECT_TRUE(typeNamed(u"second.Colour"));
}

TEST(MetaEnum, GoesByTheSmallestNameOfAValueAndByAPublicIdWhereThereIsOne) {
    Palette const palette(u"forms", {});
    EXPECT_EQ(meta::LiteralNameForm::write(palette.colour, 1), u"CRIMSON");
    EXPECT_EQ(meta::PublicIdForm::write(palette.colour, 2), u"go");
    EXPECT_EQ(meta::PublicIdForm::read(palette.colour, u"go"), 2);
    EXPECT_THROW(meta::PublicIdForm::read(palette.colour, u"GREEN"), boost::bad_lexical_cast);
}

TEST(MetaHandle, IsNullAfterACastToAnotherKindAndRefusesToBeFollowed) {
    meta::Class const none = cast<meta::Class>(meta::typeOf<DataScope>());
    EXPECT_FALSE(none);
    EXPECT_REFUSED(none->getName(), NullHandle);
}

} // namespace
} // namespace vq_test
