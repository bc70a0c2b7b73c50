/*
 * Builds the text of a made-up book for the benchmarks: pages of random words, with answers that
 * set, add to and test variables, gathered in a Lua table and encoded as JSON. One generator with
 * a fixed seed supplies both words and targets, so adding or reordering a draw changes everything
 * after it.
 */
#include "books.h"

#include "engine/page.h"
#include "platform/random.h"
#include "script/json.h"
#include "script/lua.h"
#include "script/utf8.h"

namespace moon::bench {
namespace {

constexpr int kPageLetters = 400;

std::string prose(Random& random, int letters) {
    constexpr std::string_view kWords[] = {"маяк",  "ветер",   "лестница", "стекло", "море",  "тихо",
                                           "ночью", "фонарь,", "старый",   "дверь",  "шаги.", "и"};
    std::string text;
    for (int length = 0; length < letters;) {
        const std::string_view word = kWords[random.between<std::size_t>(0, std::size(kWords) - 1)];
        text.append(word).append(" ");
        // Counts letters, not bytes, as a Cyrillic letter takes two bytes; the 1 is the space.
        length += utf8::length(word) + 1;
    }
    // The last word may run past the limit, so the text is cut to exactly the letters asked for.
    return std::string(utf8::sub(text, 1, letters));
}

}  // namespace

std::string bookText(int pages) {
    Lua lua;
    Random random(1);
    const Table book = lua.newTable();
    for (PageId id = kFirstPage; id <= pages; ++id) {
        const Page page = Page::make(lua, id, prose(random, kPageLetters));
        const auto addAnswer = [&](PageId target, Field field, const Value& value) {
            page.editAnswers().append(
                lua.record({{field::id, target}, {field::text, prose(random, 20)}, {field, value}}));
        };
        // With 20000 pages, page 3 leads to 4 and page 20000 back to 1.
        addAnswer(id % pages + 1, field::var_add, lua.list({"steps", 1}));
        addAnswer(random.between(2, pages), field::var_need, lua.list({"steps", 0}));
        addAnswer(random.between(2, pages), field::var_set, lua.list({"last", id}));
        addAnswer(random.between(2, pages), field::need, lua.list({-random.between(2, pages)}));
        book.append(page.table());
    }
    return json::encode(book);
}

}  // namespace moon::bench
