/*
 * Checks how the value structs of the model hash and compare. Hashes are held to fixed figures,
 * order is tested on a sorted list in which each pair is compared both ways, and NaN and negative
 * zero get cases of their own. Equality, order and hash have to agree with each other, except
 * where a NaN makes that impossible.
 */
#include <limits>
#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using enum DiagnosticType;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

template <class T>
std::size_t standardHash(T const& value) {
    return std::hash<T>()(value);
}

TEST(Structs, HashToFixedFigures) {
    EXPECT_EQ(standardHash(DataBounds{}), 0xcb34c5ae03d8f098);
    // Negative zero equals zero, and equal values need equal hashes, so the sign must not reach
    // the hash.
    EXPECT_EQ(standardHash(DataBounds{-0.0, -0.0}), 0xcb34c5ae03d8f098);
    EXPECT_EQ(standardHash(DiagnosticSettings{}), 0xf7f700b40aaacbdc);
    EXPECT_EQ(standardHash(DiagnosticSettings{WARNING_DIAGNOSTIC, ERROR_DIAGNOSTIC, NO_DIAGNOSTIC}),
              0x3a99498dd1b6c550);
    // The same three values as above in other fields give another figure, so the position of a
    // value counts.
    EXPECT_EQ(standardHash(DiagnosticSettings{ERROR_DIAGNOSTIC, NO_DIAGNOSTIC, WARNING_DIAGNOSTIC}),
              0x6c829a247604bf10);
    EXPECT_EQ(standardHash(FixPtProps{}), 0xc6236a478ad00d8c);
    EXPECT_EQ(standardHash(FixPtProps().setIsSigned(true).setWordLength(16).setExponent(-3)),
              0x044cfa6f0ab3f171);
}

TEST(Structs, AreOrderedByTheFirstFieldThatDiffers) {
    // Written from smallest to largest. The word length 0x80000000 has to count as unsigned to
    // stand above 1, and the last entry beats it despite its length of 8 because signedness is
    // compared first.
    FixPtProps const ascending[] = {{.exponent = -1},
                                    {},
                                    {.isScaledDouble = true},
                                    {.slope = 0.5},
                                    {.wordLength = 1, .bias = -9},
                                    {.wordLength = 0x80000000},
                                    {.isSigned = true, .wordLength = 8}};
    for (FixPtProps const& left : ascending) {
        for (FixPtProps const& right : ascending) {
            SCOPED_TRACE(testing::Message() << &left - ascending << " against " << &right - ascending);
            // The expected sign comes from the positions in the array: 1 if left stands later, -1
            // if earlier, and 0 for the same entry.
            EXPECT_EQ(left.compareWith(right), (&left > &right) - (&left < &right));
            EXPECT_EQ(left < right, &left < &right);
            EXPECT_EQ(left == right, &left == &right);
        }
    }
}

TEST(Structs, HoldANanUnequalToEverythingYetInNoOrder) {
    DataBounds const bounds{nan, 1};
    EXPECT_NE(bounds, bounds);
    EXPECT_EQ(bounds.compareWith(bounds), 0);
    // A NaN is neither less nor greater than 5, so the first field decides nothing and the second
    // gives -1, as 1 is less than 2.
    EXPECT_EQ(bounds.compareWith({5, 2}), -1);
    EXPECT_EQ((DataBounds{-0.0, 1}), (DataBounds{0.0, 1}));
}

} // namespace
} // namespace vq_test
