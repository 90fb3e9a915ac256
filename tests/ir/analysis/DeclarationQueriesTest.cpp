/*
 * Pins two queries on declarations: which functions count as based on the action language, and
 * which scopes may be initialised from the workspace.
 */
#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using DeclarationQueries = ChartFixture;

TEST_F(DeclarationQueries, OnlyATruthTableGoesByItsActionLanguage) {
    std::vector<Function> const functions{
        add<NumbraFunction>(top, u"numeric"), add<TruthTableFunction>(top, u"table"),
        add<GraphicalFunction>(top, u"graphical"), add<CorvaneFunction>(top, u"diagram")};
    // Sets the language on each function before asking, and keeps the answers in the order of
    // `functions`. Only the second one, for the truth table, may differ between languages.
    auto const answersIn = [&](ActionLanguage language) {
        std::vector<bool> answers;
        for (Function const& function : functions) {
            function->setActionLanguage(language);
            answers.push_back(isOrlBased(function));
        }
        return answers;
    };

    EXPECT_THAT(answersIn(ActionLanguage::C), ElementsAre(true, false, false, false));
    EXPECT_THAT(answersIn(ActionLanguage::NUMBRA), ElementsAre(true, true, false, false));
}

template <class Scope>
std::vector<int> valuesInitialisedFromWorkspace() {
    std::vector<int> values;
    // Going through plain numbers also catches a value that is accepted although no enumerator has
    // it, which a list of the enumerators would miss.
    for (int value = -1; value <= 70; ++value)
        if (isScopeForInitFromWorkspace(static_cast<Scope>(value)))
            values.push_back(value);
    return values;
}

TEST_F(DeclarationQueries, FewScopesAreInitialisedFromTheWorkspaceAndNoValueWithoutALiteral) {
    EXPECT_THAT(valuesInitialisedFromWorkspace<DataScope>(), ElementsAre(1, 2, 3, 4, 11));
    EXPECT_THAT(valuesInitialisedFromWorkspace<MessageScope>(), ElementsAre(1, 2, 3));
}

} // namespace
} // namespace vq_test
