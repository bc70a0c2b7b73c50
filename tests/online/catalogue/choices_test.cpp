/*
 * Pins down how the catalogue decides where a book is opened from, which shelves a reader sees,
 * and how an author's books are sorted. The decisions are called directly with small hand-made
 * facts, so no app or server is needed.
 */
#include <gtest/gtest.h>

#include "online/catalogue/book_source.h"
#include "online/catalogue/shelves.h"
#include "script/lua.h"

namespace moon {
namespace {

TEST(BookSource, FollowsWhoAsksAndWhichCopiesExist) {
    using enum BookSource;
    // Neighbouring cases mostly differ in a fact or two, and facts not named keep their defaults.
    // Against 500 on the server, a device copy of 500 is opened from the device, while one of 400
    // gives way to the server. When the author is editing, that same 400 leads to a question
    // instead. A copy of 9 counts no more than none at all.
    const std::pair<LaunchFacts, BookSource> cases[] = {
        {{.serverLength = 500}, TapToLoad},
        {{.serverLength = 500, .deviceLength = 9}, TapToLoad},
        {{.serverLength = 500, .deviceLength = 400, .shipped = true}, Vault},
        {{.serverLength = 500, .fromOwnList = true, .shipped = true}, Server},
        {{.serverLength = 500, .deviceLength = 500}, Device},
        {{.serverLength = 500, .deviceLength = 500, .editing = true}, Server},
        {{.serverLength = 500, .deviceLength = 400}, Server},
        {{.serverLength = 500, .deviceLength = 400, .editing = true}, AskAuthor},
        {{.serverLength = 500, .deviceLength = 400, .ownBook = true}, AskAuthor},
        {{.deviceLength = 400, .fromOwnList = true}, AskAuthor},
        {{.serverLength = 500, .deviceLength = 400, .editing = true, .serverDown = true}, DeviceInstead},
        {{.serverLength = 500, .deviceLength = 400, .inCollection = true, .serverDown = true}, DeviceInstead},
    };
    for (const auto& item : cases)
        EXPECT_EQ(chooseSource(item.first), item.second) << "case " << &item - cases;
}

std::vector<std::string> keysOf(const std::vector<Shelf>& shelves) {
    std::vector<std::string> keys;
    keys.reserve(shelves.size());
    for (const Shelf& shelf : shelves) keys.push_back(shelf.key);
    return keys;
}

TEST(Shelves, StandInTheirOrderWithoutHiddenBooks) {
    CatalogueAnswer answer;
    // The keys are added out of order on purpose of the check: the expected lists put "featured"
    // before "random". "unknown" is expected in none of them.
    for (const char* key : {"random", "authors", "featured", "fantasy", "unknown"})
        answer.shelves[key] = {{.id = 1}};
    // The only book here has the genre horror_k1, and the shelf is missing from all three expected
    // lists.
    answer.shelves["new"] = {{.id = 2, .genre = "horror_k1"}};

    using Keys = std::vector<std::string>;
    EXPECT_EQ(keysOf(readerShelves(answer, {})), (Keys{"featured", "random"}));
    EXPECT_EQ(keysOf(readerShelves(answer, {.loggedIn = true})), (Keys{"authors", "featured", "random"}));
    // Asking for the best books swaps the usual shelves for the genre one, rather than adding to
    // them.
    EXPECT_EQ(keysOf(readerShelves(answer, {.bestBooks = true})), Keys{"fantasy"});
}

TEST(Shelves, AnAuthorsBooksFollowTheChosenOrder) {
    Lua lua;
    const auto ids = [](const Value& order) {
        std::vector<BookId> sorted;
        // The books go in as 2, 3, 1. None of the orders expected below equals that, so a list
        // left unsorted would fail each check.
        for (const auto& book : sortedForAuthor({{.id = 2, .name = "А"},
                                                 {.id = 3, .name = "В", .likes = 1},
                                                 {.id = 1, .name = "Б", .likes = 7}},
                                                order)) {
            sorted.push_back(book.id);
        }
        return sorted;
    };
    // Without a chosen order the highest id comes first.
    EXPECT_EQ(ids({}), (std::vector<BookId>{3, 2, 1}));
    EXPECT_EQ(ids(lua.list({"alphabet", "<"})), (std::vector<BookId>{2, 1, 3}));
    // By likes, falling: 7, then 1, then the book that names none.
    EXPECT_EQ(ids(lua.list({"likes", ">"})), (std::vector<BookId>{1, 3, 2}));
}

}  // namespace
}  // namespace moon
