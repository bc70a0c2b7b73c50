/*
 * Tests the plain functions that judge and split what an author types, with no app running: the
 * check made on unfinished text, the cut into separate texts, and the test for a picture link.
 */
#include "presentation/editors/answer/typed_text.h"

#include <gtest/gtest.h>

#include "script/lua.h"

namespace moon::test {
namespace {

using Texts = std::vector<std::string>;

TEST(LiveCheck, ReadsTheFirstListOfACommandToItsClosingBracket) {
    // Text fails only when a command's first list is unfinished or malformed. An unknown word
    // before a bracket passes, and so does a broken second command after a complete first one.
    // Brackets inside quotes do not close the list.
    const std::pair<const char*, bool> cases[] = {
        {"Открыть дверь", true},
        {"var set", true},
        {"Открыть [дверь", true},
        {"timer [oops", true},
        {R"(var set ["gold", 5])", true},
        {"var set [  ]", true},
        {"# [[2,12]]", true},
        {R"(var str set ["a", "x]y"])", true},
        {R"(var str set ["a", "\"]", "b", "\\"])", true},
        {R"(var str set ["a", "<s>"]"])", true},
        {"goto [\"a\"];\nvar set [", true},
        {"var set [", false},
        {"goto[", false},
        {R"(var set   ["gold" 5])", false},
        {R"(var set [ "", ])", false},
        {"# [[2,12]", false},
        {R"(var str set ["a", "x])", false},
    };
    Lua lua;
    for (const auto& [text, valid] : cases) EXPECT_EQ(passesLiveCheck(lua, text), valid) << text;
}

TEST(TextsToApply, AreSeparatedByASemicolonAtTheEndOfALine) {
    // A semicolon within a line does not separate, so "раз; два;" is one text that loses just its
    // last semicolon. An empty piece is dropped at the front but kept in the middle.
    const std::pair<const char*, Texts> cases[] = {
        {"", {""}},
        {"раз; два;", {"раз; два"}},
        {"left;\r\ninstant;", {"left", "instant"}},
        {";\nleft;\n;\ninstant;\n", {"left", "", "instant"}},
        {"раз;\n", {"раз;\n"}},
        {"goto [\"a\"];\n", {"goto [\"a\"]"}},
    };
    for (const auto& [typed, texts] : cases) EXPECT_EQ(textsToApply(typed), texts) << typed;
}

TEST(BookPictureLink, IsAPictureOnTheWebOrNothing) {
    // Nothing at all is accepted, as are a leading blank and a query after the file name; a blank
    // alone is not.
    for (const char* text : {"", "http://example.com/a.jpg", " https://example.com/a.png?size=2"}) {
        EXPECT_TRUE(isBookPictureLink(text)) << text;
    }
    for (const char* text : {" ", "example.com/a.jpg", "https://example.com/a.gif"}) {
        EXPECT_FALSE(isBookPictureLink(text)) << text;
    }
}

}  // namespace
}  // namespace moon::test
