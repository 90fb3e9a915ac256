#include <support/Refusal.hpp>
#include <support/Values.hpp>

namespace vq_test {
namespace {

template <class T>
meta::PropertySerializer const& serializerOf(std::string_view format = "") {
    return *meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(meta::typeOf<T>(), format);
}

template <class T>
T parsed(std::u16string const& text, std::string_view format) {
    return serializerOf<T>(format).parseValue(text, meta::typeOf<T>()).template getValue<T>();
}

template <class E>
class EnumTextForms : public testing::Test {};

using Enumerations = testing::Types<ActionLanguage, DataScope, DataType, DiagnosticType, EventScope,
                                    EventTrigger, MessageScope, tag::TypeEnum>;
TYPED_TEST_SUITE(EnumTextForms, Enumerations);

TYPED_TEST(EnumTextForms, WriteAndReadEveryLiteral) {
    meta::LiteralMap const& literals = cast<meta::Enum>(meta::typeOf<TypeParam>())->getLiterals();
    ASSERT_GE(literals.size(), 2U);
    for (auto const& [name, literal] : literals) {
        auto const value = static_cast<TypeParam>(literal->getValue());
        std::u16string const number = ux::i18n::utf8_to_ustring(std::to_string(literal->getValue()));
        for (auto const& [format, text] : {std::pair{"", name}, {"ID", number}, {"PublicID", name}}) {
            EXPECT_EQ(serializerOf<TypeParam>(format).serializeValue(plainValue(value)), text);
            EXPECT_EQ(parsed<TypeParam>(text, format), value);
        }
    }
}

TEST(EnumSerializer, WritesAValueWithoutALiteralOnlyAsANumber) {
    Value const zero = serializerOf<DataScope>().createDefaultValue(meta::typeOf<DataScope>());
    EXPECT_EQ(serializerOf<DataScope>().serializeValue(zero), u"");
    EXPECT_EQ(serializerOf<DataScope>("PublicID").serializeValue(zero), u"");
    EXPECT_EQ(serializerOf<DataScope>("ID").serializeValue(zero), u"0");
    EXPECT_EQ(serializerOf<DataScope>("ID").serializeValue(plainValue(DataScope(-99))), u"-99");
}

TEST(EnumSerializer, ReadsOnlyTheExactNameOrNumberOfALiteral) {
    EXPECT_EQ(parsed<DataScope>(u"+003", "ID"), DataScope::OUTPUT);
    EXPECT_EQ(parsed<ActionLanguage>(u"-0", "ID"), ActionLanguage::C);

    for (auto const* text :
         {u"", u"0", u"13", u" 3", u"3 ", u"3.0", u"0x3", u"-", u"4294967299", u"3\xD800", u"OUTPUT"})
        EXPECT_THROW(parsed<DataScope>(text, "ID"), boost::bad_lexical_cast) << testing::PrintToString(text);
    for (char const* format : {"", "PublicID"})
        for (auto const* text : {u"", u"output", u"OUTPUT ", u"OUT", u"3"})
            EXPECT_THROW(parsed<DataScope>(text, format), boost::bad_lexical_cast)
                << testing::PrintToString(text);
}

TEST(EnumSerializer, ReadsTheTextBeforeItChecksTheType) {
    auto const& serializer = serializerOf<DataScope>();
    meta::Type const other = meta::typeOf<EventScope>();

    EXPECT_THROW(serializer.parseValue(u"?", other), boost::bad_lexical_cast);
    EXPECT_EQ(refusalOf([&] { serializer.parseValue(u"LOCAL", other); }),
              "CannotCastIncompatibleTypes(ir.EventScope)");
    EXPECT_REFUSED(serializer.createDefaultValue(other), CannotCastIncompatibleTypes);
    EXPECT_REFUSED(serializer.serializeValue(plainValue(EventScope::LOCAL)), CannotCastIncompatibleTypes);
}

TEST(EnumSerializer, HasNoTextForTheEmptyValue) {
    auto const& serializer = serializerOf<DataScope>();
    meta::Type const type = meta::typeOf<DataScope>();
    Value const empty = serializer.createEmptyOptionalValue(type);

    EXPECT_EQ(empty, hollowValue<DataScope>(ValueKind::EMPTY));
    EXPECT_REFUSED(serializer.serializeValue(empty), CannotCastIncompatibleTypes);
    EXPECT_THROW(serializer.parseOptionalValue(u"", type), boost::bad_lexical_cast);
    EXPECT_EQ(serializer.parseOptionalValue(u"INPUT", type), plainValue(DataScope::INPUT));
}

TEST(EnumSerializer, CombinesValuesOfItsOwnTypeIntoASequenceOrASet) {
    using enum EventTrigger;
    auto const& serializer = serializerOf<EventTrigger>();
    meta::Type const type = meta::typeOf<EventTrigger>();
    std::vector<Value> values = plainValues<EventTrigger>({RISING, RISING, EITHER});

    EXPECT_EQ(serializer.combineAsUnmanagedSequenceValue(type, values).extractValues(), values);
    EXPECT_THAT(serializer.combineAsUnmanagedSetValue(type, values).getValue<std::set<EventTrigger>>(),
                ElementsAre(EITHER, RISING));
    EXPECT_REFUSED(serializer.combineAsUnmanagedSetValue(meta::typeOf<int>(), values),
                   CannotCastIncompatibleTypes);
    values.push_back(plainValue(1));
    EXPECT_REFUSED(serializer.combineAsUnmanagedSequenceValue(type, values), CannotCastIncompatibleTypes);
}

template <class T>
void expectTransient(T const& link) {
    SCOPED_TRACE(typeid(T).name());
    auto const& serializer = serializerOf<T>();
    meta::Type const type = meta::typeOf<T>();

    EXPECT_EQ(serializer.serializeValue(plainValue(link)), u"");
    EXPECT_EQ(serializer.parseValue(u"0x1234", type), plainValue(T()));
    EXPECT_EQ(serializer.parseOptionalValue(u"", type), serializer.createDefaultValue(type));
    EXPECT_REFUSED(serializer.serializeValue(plainValue(true)), CannotCastIncompatibleTypes);

    Value const set = serializer.combineAsUnmanagedSetValue(type, plainValues<T>({link, T(), link}));
    EXPECT_THAT(payloadsOf<T>(set.extractValues()), ElementsAre(T(), link));
}

TEST(TransientSerializer, WritesNothingAndReadsNull) {
    auto const owner = std::make_shared<int>();
    void* const place = owner.get();

    expectTransient(place);
    expectTransient(static_cast<Vemo::Fcn*>(place));
    expectTransient(static_cast<VQ::cdr::ChartCoder*>(place));
    expectTransient(static_cast<VQ::cdr::CtxCoder*>(place));
    expectTransient(static_cast<VQ::vq_analysis::AnalysisManager*>(place));
    expectTransient(std::shared_ptr<LookupTable>(owner, static_cast<LookupTable*>(place)));
}

} // namespace
} // namespace vq_test
