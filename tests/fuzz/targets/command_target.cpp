/*
 * Types fuzzed commands into the answers of a small book that is open for editing. Each command is
 * saved and the page shown again before the next, then the visitor spends the remaining choices.
 * At the end the stored book must still have the three pages it began with.
 */
#include <gtest/gtest.h>

#include "authoring/commands/commands.h"
#include "engine/book_files.h"
#include "engine/open_book.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "fuzz/targets/targets.h"
#include "fuzz/targets/visitor.h"
#include "script/json.h"

namespace moon::test {
namespace {

constexpr int kMostCommands = 60;
/// One more than a page has, so that some commands meet no answer.
constexpr int kPositions = 4;

constexpr std::string_view kBook = R"([
    {"id": 1, "text": "Начало", "answers": [
        {"id": 2, "text": "Вперёд"}, {"id": 3, "text": "Мимо", "need": 2}, {"id": 1, "text": "Ждать"}]},
    {"id": 2, "text": "Развилка", "answers": [
        {"id": 3, "text": "Налево", "var_add": ["gold", 1]}, {"id": [1, 2], "text": "Направо"},
        {"id": 1, "text": "Назад", "isBack": true}]},
    {"id": 3, "text": "Конец", "answers": []}])";

// Joins the words with spaces, so ["a", "b", [1]] becomes a b [1]. A command that is not a list is
// typed as its own text.
std::string typed(const Value& command) {
    if (!command.isTable()) return command.textForm();
    std::string text;
    for (const Value& word : command.asTable()) {
        if (!text.empty()) text += ' ';
        text += word.isTable() ? json::encode2(word) : word.textForm();
    }
    return text;
}

}  // namespace

void fuzzCommand(std::string_view input) {
    const auto [choices, commands] = splitFirstLine(input);
    Visitor visitor(choices);
    FuzzedApp app(library());
    app.openAsAuthor(kBook);
    // "b" moves on to page 2 first, while "a" or an empty line stays on page 1.
    if (visitor.choose(2) == 1) app.tap("Вперёд");

    Main& m = app.m();
    // Taken now, because the visitor may have left the book by the time the stored copy is read.
    const BookId book = *m.book.bookId();
    int count = 0;
    for (const Value& command : json::decode(m.lua, commands).asTable()) {
        if (count == kMostCommands || !m.book.canEdit) break;
        // Positions go 1, 2, 3, 4 and then 1 again.
        m.commands.saveOperators({.i = count++ % kPositions + 1, .text = typed(command)});
        m.stories.saveStory();
        m.pipeline.showPageNew(AskedBy::Reader, {.id = m.book.currentPage});
        app.wait(600ms);
    }
    visitor.visit(app);

    app.suspend();
    EXPECT_GE(app.m().bookFiles.readStored(book).count(), 3) << "The stored book has lost a page.";
}

}  // namespace moon::test
