#include "Sections.hpp"

namespace irgen {
namespace {

constexpr std::string_view source = R"(
#include <support/QueryTerms.hpp>

namespace vq_test {
namespace {

${tests}
} // namespace
} // namespace vq_test
)";

constexpr std::string_view classTest = R"(
TEST(EveryTermSelects, ElementsOf${Type}) {
    using C = ${Scoped};
${checks}}

)";

constexpr std::string_view check =
    "    expectTermsSelect<C>(C::${name}(), &C::Constrainables::${name}, C::Meta::${name}());\n";

} // namespace

std::string termsTest() {
    std::string tests;
    for (Member const type : all<table::Class>()) {
        std::string checks;
        for (Member const level : type.lineage())
            checks += forEachTerm(level, type, check);
        tests += fill(classTest, with(namesOfType(type), {{"checks", checks}}));
    }
    return fill(source, {{"tests", tests}});
}

} // namespace irgen
