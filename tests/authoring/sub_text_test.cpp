/*
 * Checks the note that writeSubText makes of an answer's fields, for someone who may edit the book
 * and for a plain reader. Each answer is written as JSON, read by the test engine and described
 * with that engine's variables. The strings are compared whole, so spaces, trailing commas and the
 * order of the parts count too.
 */
#include "authoring/sub_text.h"

#include <gtest/gtest.h>

#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

class SubText : public testing::Test {
protected:
    // The default options are an editor's; a test passes {} to get the reader's text.
    std::string under(std::string_view answer, SubTextOptions options = {.canEdit = true}) {
        return writeSubText(test.answer(answer), options, test->variables, test.core().Rus);
    }
    TestEngine test;
};

TEST_F(SubText, SpellsOutAnAnswersLogicForItsAuthor) {
    // For the run cases: shop is printed as its value 12, a plain name that is not set as itself,
    // and an unset global one as 0.
    test->variables.set("shop", 12);
    // The parts keep an order of their own: update, var_add and var_less come out as less, add,
    // update. A price that is no number counts as 1. The size of Lua code is in bytes, so three
    // Cyrillic letters give 6. A long link keeps its first 50 characters, followed by two dots.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id": 5, "text": "Просто ответ", "var_str_add": ["a", "b"]})", ""},
        {R"({"need": [5]})", "нужно: стр 5,  (локально), (условие И), "},
        {R"({"need": [0], "need_ever": true})", "нельзя: стр 0,  (глобально), (условие И), "},
        {R"({"need": [[2, 12]]})", "{2, 12, } (локально), (условие И), "},
        {R"({"need": [5, -7], "need_sometimes": true})", "условия: стр 5, -7,  (локально), (условие ИЛИ), "},
        {R"({"need": [5, 6], "need_some": true, "count": 1})", "условия: стр 5, 6, кол-во (1), "},
        {R"({"input_var": "name", "merge": true})", "merge, input name "},
        {R"({"run": ["shop"]})", "run 12, "},
        {R"({"run": ["unset"]})", "run unset, "},
        {R"({"run": ["global unset"]})", "run 0, "},
        {R"({"room": [60], "go_to": []})", "Кооператив, время: 60, сдвиг: , goto , "},
        {R"({"paid_answer": ["Меч", "дорого"]})", "Покупка \"Меч\", Цена: 1 закладка."},
        {R"({"paid_answer": ["Меч", 3]})", "Покупка \"Меч\", Цена: 3 закладки."},
        {R"({"paid_answer": ["Меч", 5]})", "Покупка \"Меч\", Цена: 5 закладок."},
        {R"({"timer": ["t", 9], "launchtimer": ["u", 3], "costV2": [1]})",
         "Id таймера: t, Ожидание 9 сек, Id и время запускаемых таймеров: u, 3,  "},
        {R"({"update": [1, 0], "var_add": ["x", 0.5], "var_less": ["x", "y"], "no_max": true})",
         " var less [\"x\", \"y\"],  var add [\"x\", 0.5],  update [1, 0], no max, "},
        {R"({"lua_text": "c", "lua_do": "код", "lua_if": "a", "module": true})",
         "\na\n \nLua модуль. Символов: 6\n \nc\n "},
        {R"({"isBack": true, "forget": 4, "instant": true})",
         "удаляет из истории все страницы номер 4, отправляет игрока на 1  страниц назад,  Мгновенная "
         "отрисовка, "},
        {R"({"url": "https://example.com/0123456789012345678901234567890123456789"})",
         "https://example.com/012345678901234567890123456789.., "},
    };
    for (const auto& [answer, expected] : cases) EXPECT_EQ(under(answer), expected) << answer;
}

TEST_F(SubText, GivesAReaderOnlyTheAdviceToSave) {
    const char* answer =
        R"({"need": [5], "var_set": ["x", 1], "url": "https://example.com/", "recommend_save": ["бой"]})";
    // The condition, the variable and the link are all left out here.
    EXPECT_EQ(under(answer, {}), "Автор рекомендует сохраниться здесь: бой");
    // The link has 51 characters, so one is cut, and three dots follow instead of the editor's
    // two.
    EXPECT_EQ(
        under(R"({"var_set": ["x", 1], "url": "https://example.com/pictures/of/the/castle/gate.png"})", {}),
        " Игрок НЕ видит эту кнопку. Картинка: https://example.com/pictures/of/the/castle/gate.pn...");
}

}  // namespace
}  // namespace moon::test
