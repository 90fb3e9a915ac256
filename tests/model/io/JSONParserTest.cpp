/*
 * Checks which texts the JSON parser refuses, where it places the fault and what it leaves behind.
 * A table of short texts, each with a mark at the fault, is expanded into real JSON and parsed
 * into one model that already holds a chart. Each refusal must name the marked place and the
 * reason, and the model must come out unchanged with nothing to undo. The last two tests check how
 * columns are counted and which loose spellings are accepted.
 */
#include "JSONFixture.hpp"

#include <regex>

namespace vq_test {
namespace {

/// Short texts: ' stands for ", and #1 for a UUID. A ^ marks the place of a fault, and is no part of the
/// text.
std::string expand(std::string text) {
    // Every apostrophe becomes a quote, so a short text cannot contain one. The expected reasons
    // are not expanded and keep theirs.
    std::ranges::replace(text, '\'', '"');
    // The character after # becomes the last digit whatever it is, so #0 gives the nil UUID and #g
    // one that is not valid. The quotes are part of the replacement.
    return std::regex_replace(text, std::regex("#(.)"), R"("00000000-0000-0000-0000-00000000000$1")");
}

std::string withRoot(std::string const& root) {
    return "{'version':1,\n'root':" + root + "}";
}

std::string rootOf(std::string const& className, std::string const& members) {
    return withRoot("{'class':'ir." + className + "','uuid':#1,\n  " + members + "}");
}

/// A box with the out ports #2 and #3, and the transition #4.
std::string wired(std::string const& first, std::string const& second, std::string const& transition) {
    // Each argument is either empty or starts with its own comma, as it follows a UUID. If both
    // ports list #4 while its srcPort names #2, the fault lies at the entry of the second port,
    // which #4 does not refer back to.
    return rootOf("Box", "'outPorts':[{'class':'ir.ContainerOutPort','uuid':#2" + first +
                             "},{'class':'ir.ContainerOutPort','uuid':#3" + second +
                             "}],'transitions':[{'class':'ir.Transition','uuid':#4" + transition + "}]");
}

// The reason is only a part of the expected message, which also holds the place.
struct BadText {
    std::string text;
    std::string reason;
};

// Number rows sit just past a limit: 4294967296 is one more than 32 bits hold,
// 18446744073709551616 one more than 64 bits hold, and 1e999 is beyond a double. A string may also
// be written as an array, where a number must lie in the surrogate range from 55296 to 57343, so
// 65 is refused. Rows that use #f count on the chart that the test puts into the model beforehand.
std::vector<BadText> badTexts() {
    // clang-format off
    return {
        // Not JSON
        {"^", "not well-formed JSON: incomplete"},
        {"{'version':1,\n^", "not well-formed JSON: incomplete"},
        {"{'version':1,^}", "not well-formed JSON: syntax"},
        {"{} ^{}", "not well-formed JSON: extra data"},
        {"['^\xff']", "not well-formed JSON"},
        {std::string(2403, '[') + '^' + std::string(100'000, '['), "deeper than the limit of 1200"},

        // The frame
        {" ^[]", "Expected an object"},
        {"^{'root':{}}", "lacks the key 'version'"},
        {"{'more':0,'version':^2}", "version 2, and only version 1"},
        {"^{'version':1}", "lacks the key 'root'"},
        {"{'version':1,^'more':0}", "'more' has no meaning"},
        {"{'version':1,^'version':1}", "'version' twice"},
        {withRoot("^null"), "Expected an element"},
        {withRoot("^{'proxy':'ir.Box','uuid':#1}"), "lacks the key 'class'"},

        // Classes, UUIDs and properties
        {withRoot("{'class':^'ir.Blob','uuid':#1}"), "class named 'ir.Blob'"},
        {withRoot("{'class':^'ir.DataScope','uuid':#1}"), "class named 'ir.DataScope'"},
        {withRoot("{'class':^'ir.State','uuid':#1}"), "abstract"},
        {withRoot("^{'class':'ir.Box'}"), "lacks the key 'uuid'"},
        {withRoot("{'class':'ir.Box','uuid':^#0}"), "not nil"},
        {withRoot("{'class':'ir.Box','uuid':^#g}"), "Expected a UUID"},
        {withRoot("{'class':'ir.Box','uuid':^#f}"), "already has an element"},
        {rootOf("Box", "'containers':[{'class':'ir.Box','uuid':^#1}]"), "already has an element"},
        {rootOf("Box", "^'uuid':#2"), "'uuid' twice"},
        {rootOf("Box", "'name':'a\\\\\\\"',^'name':'b'"), "'name' twice"},
        {rootOf("Box", "'hasDbObject':true , ^'colour':1"), "'colour' is not a property that a text can give to ir.Box"},
        {rootOf("Box", "^'isTop':true"), "'isTop' is not a property"},
        {rootOf("Box", "^'parent':#1"), "'parent' is not a property"},

        // Values
        {rootOf("Box", "'hasDbObject':^1"), "Expected true or false"},
        {rootOf("Box", "'name':^null"), "Expected a string"},
        {rootOf("Box", "'name':['a',^65]"), "from 55296 to 57343"},
        {rootOf("Box", "'pkid':^-1"), "from 0 to 4294967295"},
        {rootOf("Box", "'pkid':^4294967296"), "from 0 to 4294967295"},
        {rootOf("Box", "'pkid':^1.5"), "a whole number"},
        {rootOf("Box", "'actionLanguage':^'LATIN'"), "'LATIN' is not a literal of ir.ActionLanguage"},
        {rootOf("Chart", "'timeResolution':^1e999"), "that a double can hold"},
        {rootOf("Chart", "'timeResolution':^'NaN:1'"), "that a double can hold"},
        {rootOf("Chart", "'coder':^4096"), "Expected a string"},
        {rootOf("Variable", "'sizeInfo':^3"), "Expected an array"},
        {rootOf("Variable", "'sizeInfo':[3,^18446744073709551616]"), "to 18446744073709551615"},
        {rootOf("Variable", "'userDefinedBounds':{'min':1,^'mid':2}"), "'mid' is not a property"},

        // Relations
        {rootOf("Box", "'containers':[^#1]"), "Expected an element"},
        {rootOf("Box", "'junctions':[^{'class':'ir.Box','uuid':#2}]"), "ir.Box does not belong in ir.Container.junctions"},
        {rootOf("Box", "'chart':^#1"), "ir.Box does not belong in ir.Object.chart"},
        {rootOf("Box", "'chart':^{'proxy':'ir.Box','uuid':#2}"), "ir.Box does not belong in ir.Object.chart"},
        {rootOf("Box", "'chart':{'proxy':'ir.Chart','uuid':#2,^'name':''}"), "'name' has no meaning"},
        {rootOf("Box", "'chart':^#f"), "No element of the text has the UUID"},
        {rootOf("Box", "'containers':[^{'proxy':'ir.Box','uuid':#2,'model':'m'}]"), "another model"},
        {rootOf("Box", "'tags':[{'class':'ir.tag.ObjectTag','uuid':#2},^{'class':'ir.tag.ObjectTag','uuid':#3}]"), "under this key"},
        {rootOf("Chart", "'objectMap':[#2,^#3],'topVirtualState':{'class':'ir.ParallelState','uuid':#2,"
                         "'containers':[{'class':'ir.Box','uuid':#3}]}"), "under this key"},
        {rootOf("Chart", "'objectMap':^[{'proxy':'ir.Box','uuid':#2},{'proxy':'ir.Box','uuid':#2}]"), "one element twice"},

        // The two ends of an association
        {wired(",'outTransitions':[^#4]", "", ""), "outTransitions refers to an element whose ir.Transition.srcPort does not"},
        {wired("", "", ",'srcPort':^#2"), "srcPort refers to an element whose ir.OutPort.outTransitions does not"},
        {wired(",'outTransitions':[#4]", ",'outTransitions':[^#4]", ",'srcPort':#2"), "does not refer back"},
        {wired(",'outTransitions':[^#4]", "", ",'srcPort':{'proxy':'ir.ContainerOutPort','uuid':#2}"), "does not refer back"},
        {wired(",'outTransitions':^[#4,#4]", "", ",'srcPort':#2"), "one element twice"},
        {rootOf("Box", "'inPorts':[{'class':'ir.ContainerInPort','uuid':#2,'entryPort':^#3}],"
                       "'entryPorts':[{'class':'ir.ContainerEntryPort','uuid':#3}]"), "does not refer back"},
    };
    // clang-format on
}

class JSONReading : public JSONFixture {
protected:
    // An accepted text gives an answer that matches no expected reason. An exception of another
    // type is not caught here and fails the test.
    static std::string refusalOf(std::string const& text, Model const& into) {
        try {
            io::JSONParser().parse(text, into);
            return "no refusal";
        } catch (plinth::core::except::Exception<rq0::messages::InvalidJSON> const& refusal) {
            return refusal.what();
        }
    }
};

TEST_F(JSONReading, ABadTextIsRefusedWithItsPlaceAndLeavesTheModelAsItWas) {
    // Owns the UUID #f. A new element with that UUID is refused, and so is a plain reference to
    // it, because such references are looked up in the text and not in the model.
    Chart const resident = Chart::create(other, *uuidFromText(u"00000000-0000-0000-0000-00000000000f"));
    // With room for one step, undo would succeed if a refused text had left one.
    other->setUndoLimit(1);

    for (BadText const& row : badTexts()) {
        std::string text = expand(row.text);
        // One text has more than 100,000 brackets, so the trace is cut short.
        SCOPED_TRACE(text.substr(0, 500));
        // The mark is searched after the expansion, so places count the real text, in which #1
        // takes 38 characters.
        std::string const before = text.substr(0, text.find('^'));
        text.erase(before.size(), 1);
        std::string const place = "at line " + std::to_string(std::ranges::count(before, '\n') + 1) +
                                  ", column " + std::to_string(before.size() - before.rfind('\n')) + ". ";

        EXPECT_THAT(refusalOf(text, other), AllOf(testing::HasSubstr(place), testing::HasSubstr(row.reason)));
        // All rows share this model, so anything left by one would also disturb the next.
        EXPECT_THAT(other->getElements(), ElementsAre(resident));
        EXPECT_FALSE(other->undo());
    }
}

TEST_F(JSONReading, ColumnsCountCharacters) {
    // The two letters take five bytes but count as two columns, which puts true at column 19 and
    // not 22. The fault in the version is reported although an unknown key comes before it.
    EXPECT_EQ(refusalOf("{\"\u00e9\u20ac\":0,\"version\":true}", other),
              "The text is refused at line 1, column 19. Expected a number.");
}

TEST_F(JSONReading, KeysMayComeInAnyOrderAndDefaultsMayBeSpelledOut) {
    // The class comes last, after the members that depend on it. One key is written with an
    // escape, the name is a surrogate pair for a single character, and the action language is
    // given by number.
    std::string const loose =
        "{ 'root': { 'symbols': [], 'entry': '', 'n\\u0061me': '\\ud83d\\ude00', 'pkid': 0,\r\n"
        "\t'actionLanguage': 1, 'uuid': #1, 'class': 'ir.ParallelState' }, 'version': 1 } ";

    // Writing the element again shows what was read: class and UUID come first, the empty list,
    // the empty string and the zero are left out, and the number 1 has become its literal.
    EXPECT_EQ(write(io::JSONParser().parse(expand(loose), other)),
              expand("{'version':1,'root':\n{'class':'ir.ParallelState','uuid':#1,'name':'\U0001F600','"
                     "actionLanguage':'NUMBRA'}}\n"));
}

} // namespace
} // namespace vq_test
