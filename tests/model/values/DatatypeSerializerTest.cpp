#include <support/Refusal.hpp>
#include <support/Values.hpp>

namespace vq_test {
namespace {

template <class T>
std::vector<meta::Property> const& fieldsOf() {
    return cast<meta::DataType>(meta::typeOf<T>())->getOwnedProperties();
}

/// Takes `whole` apart into `parts` with the registered serializer, and puts it together again.
template <class T>
void expectMadeOf(T const& whole, std::vector<Value> const& parts) {
    SCOPED_TRACE(typeid(T).name());
    auto const* serializer =
        meta::PropertySerializerRegistry::getInstance()->getDatatypeSerializer(meta::typeOf<T>());
    ASSERT_TRUE(serializer);

    Value rebuilt = serializer->createDefaultValue();
    EXPECT_EQ(rebuilt, plainValue(T()));
    std::vector<Value> found;
    for (meta::Property const& field : fieldsOf<T>()) {
        found.push_back(serializer->getPropertyValue(plainValue(whole), field));
        rebuilt = serializer->setPropertyValue(rebuilt, field, found.back());
    }
    EXPECT_EQ(found, parts);
    EXPECT_EQ(rebuilt.getValue<T>(), whole);
}

TEST(DatatypeSerializer, TakesEveryStructApartAndPutsItTogether) {
    using enum DiagnosticType;
    expectMadeOf(DataBounds().setMin(1.5).setMax(2.5), plainValues<double>({1.5, 2.5}));
    expectMadeOf(DiagnosticSettings{ERROR_DIAGNOSTIC, NO_DIAGNOSTIC, WARNING_DIAGNOSTIC},
                 plainValues<DiagnosticType>({ERROR_DIAGNOSTIC, NO_DIAGNOSTIC, WARNING_DIAGNOSTIC}));
    expectMadeOf(FixPtProps{true, 16, 0.5, 2.0, -3, 4, false},
                 {plainValue(true), plainValue(16U), plainValue(0.5), plainValue(2.0), plainValue(-3),
                  plainValue(4), plainValue(false)});
}

class BoundsSerializer : public testing::Test {
protected:
    DataBoundsDatatypeSerializer const serializer{};
    meta::Property const min = fieldsOf<DataBounds>().front();
    Value const bounds = plainValue(DataBounds{1.5, 2.5});
};

TEST_F(BoundsSerializer, SetsAFieldToZeroFromAValueWithoutPayload) {
    EXPECT_EQ(serializer.setPropertyValue(bounds, min, hollowValue<double>()),
              plainValue(DataBounds{0, 2.5}));
}

TEST_F(BoundsSerializer, RefusesAForeignFieldBeforeItLooksAtTheNewValue) {
    meta::Property const bias = fieldsOf<FixPtProps>().at(2);
    EXPECT_EQ(refusalOf([&] { serializer.setPropertyValue(bounds, bias, Value()); }),
              "NoSuchProperty(bias, ir.DataBounds)");
    EXPECT_EQ(refusalOf([&] { serializer.getPropertyValue(bounds, {}); }), "NoSuchProperty(, ir.DataBounds)");
}

TEST_F(BoundsSerializer, RefusesValuesOfAnotherTypeOrKind) {
    EXPECT_EQ(refusalOf([&] { serializer.setPropertyValue(bounds, min, plainValue(1)); }),
              "CannotCastIncompatibleTypes(Integer)");
    EXPECT_EQ(refusalOf([&] { serializer.getPropertyValue(serializer.createEmptyOptionalValue(), min); }),
              "CannotCastIncompatibleTypes(ir.DataBounds)");
}

TEST_F(BoundsSerializer, CombinesStructsIntoASequenceOrAnOrderedSet) {
    meta::Type const type = meta::typeOf<DataBounds>();
    std::vector<Value> const values = plainValues<DataBounds>({{1, 2}, {0, 5}, {1, 2}});

    EXPECT_EQ(serializer.combineAsUnmanagedSequenceValue(type, values).extractValues(), values);
    EXPECT_THAT(serializer.combineAsUnmanagedSetValue(type, values).extractValues(),
                ElementsAre(values[1], values[0]));
    EXPECT_THAT(serializer.combineAsUnmanagedSetValue(type, {}).extractValues(), IsEmpty());
}

} // namespace
} // namespace vq_test
