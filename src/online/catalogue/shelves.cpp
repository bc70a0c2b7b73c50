/*
 * Turns catalogue data into the list of shelves that a screen draws, without drawing anything
 * itself. A reader's list becomes one carousel for each key that has books, in the order of
 * shelfOrder; lists of books or cards are cut into rows of two instead. An author's books are
 * filtered and sorted first by sortedForAuthor, which leaves the cutting to its caller.
 */
#include "online/catalogue/shelves.h"

#include <algorithm>
#include <iterator>

#include "core/genres.h"

namespace moon {
namespace {

constexpr std::size_t kBooksPerRow = 2;

// Searched before the genre names, so a key listed here never gets its title from genreName.
constexpr std::pair<std::string_view, std::string_view> kTitles[] = {
    {"authors", "Для авторов:"},
    {shelf_key::favoriteAuthors, "Рекомендовано Вам:"},
    {"featured", "Выбор редакции:"},
    {"sold", "Топ продаж:"},
    {"popular", "Популярные:"},
    {"new_popular", "Набирают популярность:"},
    {"new", "Новые:"},
    {"system", "Системные:"},
    {"test_popular", "Популярные в раннем доступе:"},
    {"test", "Ранний доступ:"},
    {"waitingForModeration", "Ждет модерации:"},
    {"random", "Случайные:"},
    {"fantasy_test", "Лучшее из раннего доступа"},
    {shelf_key::boughtBooks, "Ваша коллекция:"},
    {shelf_key::my, "Мои книги:"},
    {shelf_key::exactAuthor, "Книги этого автора:"},
    {"cards", "Коллекционные карты"},
    {"empty", "К сожалению, здесь пока\nнет ни одного квеста."},
};

constexpr std::string_view kServerShelves[] = {
    "featured", "sold",         "popular", "new_popular",          "new",   "grammar",
    "system",   "test_popular", "test",    "waitingForModeration", "random"};

bool isHidden(const CatalogueEntry& entry) {
    return entry.genre && entry.genre->ends_with("_k1");
}

std::vector<std::string_view> shelfOrder(ReaderView view) {
    std::vector<std::string_view> keys;
    if (view.loggedIn) keys.emplace_back("authors");
    keys.push_back(shelf_key::favoriteAuthors);
    if (!view.bestBooks) {
        std::ranges::copy(kServerShelves, std::back_inserter(keys));
        return keys;
    }
    // Genre shelves follow the order of the genre table, with the early-access fantasy shelf right
    // after its parent.
    for (const Genre& genre : genres) {
        keys.push_back(genre.id);
        if (genre.id == "fantasy") keys.emplace_back("fantasy_test");
    }
    return keys;
}

}  // namespace

std::optional<std::string_view> shelfTitle(std::string_view key) {
    for (const auto& [shelf, title] : kTitles) {
        if (shelf == key) return title;
    }
    return genreName(key);
}

double shelfPitch(std::string_view key) {
    if (key == shelf_key::my) return 36;
    return key == "test" || key == shelf_key::favoriteAuthors || key == "waitingForModeration" ? 37 : 35;
}

std::vector<Shelf> readerShelves(const CatalogueAnswer& answer, ReaderView view) {
    std::vector<Shelf> shelves;
    for (const std::string_view key : shelfOrder(view)) {
        const auto found = answer.shelves.find(key);
        // A key that the answer lacks is passed over, so the order may name more shelves than the
        // server sends.
        if (found == answer.shelves.end()) continue;
        Shelf shelf{.key = std::string(key), .entries = found->second};
        // Hidden books go before the test for emptiness, so a shelf that held nothing else gets no
        // title and no gap.
        std::erase_if(shelf.entries, isHidden);
        // The entries are copies, so a book that stands on two shelves carries the key of each in
        // turn.
        for (CatalogueEntry& entry : shelf.entries) entry.category = key;
        if (!shelf.entries.empty()) shelves.push_back(std::move(shelf));
    }
    return shelves;
}

std::vector<Shelf> rowsOfTwo(std::string_view key, const std::vector<CatalogueEntry>& entries) {
    std::vector<Shelf> rows;
    for (const CatalogueEntry& entry : entries) {
        // Five books give rows of 2, 2 and 1. The first row is made while the list is still empty,
        // which is what gives it the title; no books give no rows.
        if (rows.empty() || rows.back().entries.size() == kBooksPerRow) {
            rows.push_back({.kind = Shelf::Kind::Pair, .key = std::string(key), .titled = rows.empty()});
        }
        rows.back().entries.push_back(entry);
    }
    return rows;
}

std::vector<Shelf> cardRows(std::size_t cards) {
    std::vector<Shelf> rows;
    // Five cards give rows that begin at 0, 2 and 4. The last has one card, so whoever draws a row
    // must check the second place against the count.
    for (std::size_t first = 0; first < cards; first += kBooksPerRow) {
        rows.push_back(
            {.kind = Shelf::Kind::Cards, .key = "cards", .titled = first == 0, .firstCard = first});
    }
    return rows;
}

Shelf emptyShelf() {
    return {.kind = Shelf::Kind::Empty, .key = "empty"};
}

std::vector<CatalogueEntry> sortedForAuthor(std::vector<CatalogueEntry> books, const Value& sortQuests) {
    std::erase_if(books, isHidden);
    const auto sortBy = [&](auto field) {
        // Only "<" sorts upwards; any other value, or none, sorts downwards.
        if (sortQuests[2] == Value("<")) {
            std::ranges::stable_sort(books, std::less<>(), field);
        } else {
            std::ranges::stable_sort(books, std::greater<>(), field);
        }
    };
    // Without a field the books are sorted by id. A field that matches none of the names below
    // leaves them in the order they came.
    const std::string field = sortQuests[1].asText().value_or("id");
    if (field == "id") sortBy(&CatalogueEntry::id);
    if (field == "state") sortBy(&CatalogueEntry::state);
    if (field == "alphabet") sortBy(&CatalogueEntry::name);
    if (field == "likes") sortBy([](const CatalogueEntry& entry) { return entry.likes.value_or(0); });
    return books;
}

}  // namespace moon
