/*
 * Builds the collection from what the device has stored for each bought book, without waiting for
 * the server. A book with a stored length becomes an entry at once. One without it is left to a
 * delayed download whose pages go only to storage, so it cannot join the list being returned.
 */
#include "online/catalogue/collection_list.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/book_files.h"
#include "online/server/connectivity.h"
#include "online/server/server_client.h"

namespace moon {
namespace {

// Gap between background fetches: with three missing books they start at 5000, 10000 and 15000 ms,
// not all together.
constexpr Milliseconds kFetchStep = 5000ms;
constexpr int kAssumedLikes = 50;

std::optional<CatalogueEntry> storedEntry(const Main& m, BookId book) {
    const auto stored = [&](KeySuffix suffix) {
        return Value(m.storage.loadData(storyNameOf(book) + suffix));
    };
    const Value len = stored(book_key::len);
    // The stored length alone decides whether the device knows the book. The name, state and likes
    // have fallbacks, such as state 2 and 50 likes.
    if (len.isNil()) return std::nullopt;
    const auto cover = stored(book_key::cover).asText();
    return CatalogueEntry{.id = book,
                          .name = stored(book_key::name).asText().value_or(m.Rus("Ожидается доставка")),
                          .state = toBookState(stored(book_key::state).orElse(2)),
                          .likes = stored(book_key::likes).toInt().value_or(kAssumedLikes),
                          .len = len.toInt(),
                          .cover = cover == "" ? std::nullopt : cover};
}

void fetch(Main& m, BookId book) {
    const auto store = [&m, book](const BookDownload& download) {
        // The device's copy may be an author's newer one.
        if (download.pages && !m.bookFiles.hasContent(book))
            m.storage.saveJson(storyNameOf(book), download.pages);
    };
    m.server.books.loadExactBookAndInfo({.book = book, .onBook = store});
}

}  // namespace

std::vector<CatalogueEntry> makeCollectionList(Main& m) {
    const bool serverUp = !m.server.serverNotAvailable;
    std::vector<CatalogueEntry> entries;
    Milliseconds delay = 0ms;
    for (const BookId book : m.profile.getBoughtBooksSorted()) {
        if (auto entry = storedEntry(m, book)) {
            entries.push_back(std::move(*entry));
            // The entry pushed above keeps the stored length whatever this request brings.
            if (serverUp && m.connectivity.internetAvailable) m.server.books.getLen(book);
        } else if (serverUp) {
            delay += kFetchStep;
            m.timers.after(delay, [&m, book] { fetch(m, book); });
        }
    }
    return entries;
}

}  // namespace moon
