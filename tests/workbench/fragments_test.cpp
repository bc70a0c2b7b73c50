/*
 * Checks which Russian fragments are taken from plain text, from script code and from a decoded
 * page. The first two tests run tables of input and expected fragments, and the last one checks a
 * page's fields together.
 */
#include "workbench/fragments.h"

#include <gtest/gtest.h>

#include "script/json.h"
#include "script/lua.h"

namespace moon::workbench {
namespace {

using Case = std::pair<std::string_view, Fragments>;

// Digits, quotes, commas and line breaks, real or written as \n, cut a text, but a single space
// between words does not. Ё and ё are trimmed at the ends, so "Ёлка и всё" leaves "лка и вс".
TEST(Fragments, ATextIsCutAtSeparatorsAndTrimmed) {
    for (const auto& [text, expected] : std::initializer_list<Case>{
             {"«Стой!»", {"Стой!"}},
             {"Возьми 12 монет", {"Возьми", "монет"}},
             {"Ёлка и всё", {"лка и вс"}},
             {"Раз\\nдва\r\nтри+\"четыре\", пять", {"Раз", "два", "три", "четыре", "пять"}},
             {"Only English. ё", {}},
         }) {
        EXPECT_EQ(splitTextForStrings(text), expected) << text;
    }
}

TEST(Fragments, AScriptGivesItsTexts) {
    for (const auto& [code, expected] : std::initializer_list<Case>{
             {R"(say("Привет, " .. name .. " друг!"))", {"Привет", "друг!"}},
             {R"(a = "Раз\nдва \"три\" 4 пять\tшесть")", {"Раз", "два", "три", "пять", "шесть"}},
             {"a = [[Раз\nдва]] b = 1", {"Раз", "два"}},
             {"-- заметка\nx = y", {"заметка"}},
             {R"(a = "не закрыт)", {}},
             {R"(a = "обрыв\)", {"обрыв"}},
         }) {
        EXPECT_EQ(splitCodeForStrings(code), expected) << code;
    }
}

TEST(Fragments, TheNamesOfVariablesAreLeftAlone) {
    Lua lua;
    const Value page = json::decode2(lua, R"({"text": "Поле", "answers": [{"text": "Идти",
        "var_str_set": ["имя", "Иван"], "var_show": ["сила", "очков"], "widget": ["сила", "знак", "Сила"],
        "lua_if": "return a == \"да\""}]})");
    // The names "имя", "сила" and "знак" are missing here, while "Сила", the widget's third item,
    // is kept as a text.
    EXPECT_EQ(fragmentsOfPage(page), (Fragments{"Поле", "Идти", "Иван", "очков", "Сила", "да"}));
}

}  // namespace
}  // namespace moon::workbench
