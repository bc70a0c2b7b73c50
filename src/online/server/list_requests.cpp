/*
 * Fetches the lists of books that the catalogue screen shows: the author's own, another author's,
 * the general one and one for each genre. The general and genre lists are shown from a cache in
 * memory or storage when there is one, and a refresh goes out behind them if the copy is too old;
 * its result is stored for the next visit, not shown. The author's own list is read from storage
 * only when the server fails. Callbacks get nothing in place of a list when none could be had.
 */
#include "online/server/list_requests.h"

#include "core/core.h"
#include "core/genres.h"
#include "core/main.h"
#include "economy/notices.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/server/server_client.h"
#include "script/json.h"
#include "script/tables.h"
#include "script/utf8.h"
#include "shell/busy_lock.h"
#include "shell/main_menu.h"

namespace moon {
namespace {

constexpr std::string_view kMyBooksKey = "lastMyBooksAnswer";
constexpr Seconds kCacheLife = 3000s;
constexpr std::size_t kQuotedAnswerBytes = 1000;

// Sends the keys of the map and ignores its values: a map with the keys 12 and 57 becomes a JSON
// list of those two numbers.
std::string keysAsNumbers(Lua& lua, const Table& map) {
    const Table list = lua.newTable();
    for (const double key : getTableOfIndexes(map)) list.append(key);
    return json::encode(list);
}

double secondsNow(const Clock& clock) {
    return static_cast<double>(clock.sinceEpoch().count());
}

}  // namespace

void ListRequests::loadMyBooks(const CatalogueCallback& done, BusyHold hold) {
    m.pipeline.endDraw();
    setAuthorMode(true);
    transport_.send({
        .http =
            transport_.signedIn("get_my_books_new", {{"profile", json::encode(m.profile.record())},
                                                     {"userIdGen3", m.profile.userIdGen3().value_or("0")}}),
        .newest = Newest::Yields,
        .asAccount = true,
        .onAnswer = [this, done](const HttpAnswer& answer) { receiveMyBooks(answer, done); },
        .onRefused = [this, done](const HttpAnswer& answer) { refuseMyBooks(answer.body, done); },
        .endsOnFailure =
            [this, done] {
                m.notices.animate_new_announce(m.Rus("Ошибка") + " 120");
                // True ends the request with the stored list on show. With no usable stored list
                // this is false, so the request goes on trying until it gives up.
                return showOfflineList(done);
            },
        .giveUp =
            [this, done] {
                m.notices.animate_new_announce(
                    m.Rus("Ошибка 139, превышено количество попыток подключения."));
                transport_.alert({.operation = "loadMyBooks"}, bound(done, std::nullopt));
            },
        .hold = hold,
    });
}

bool ListRequests::showOfflineList(const CatalogueCallback& done) {
    const Value stored = json::decode(m.lua, m.storage.loadData(kMyBooksKey).value_or(""));
    auto list = CatalogueAnswer::readMyBooks(m.lua, stored);
    if (!list) return false;
    m.notices.animate_new_announce(m.Rus("Оффлайн режим кабинета автора."));
    m.server.serverNotAvailable = true;
    if (done) done(std::move(list));
    return true;
}

void ListRequests::receiveMyBooks(const HttpAnswer& answer, const CatalogueCallback& done) {
    const std::string& text = answer.body;
    // Here `done` is not called: the reader is asked to log in instead.
    if (text == "no") return transport_.askToLogInAgain();
    auto list = CatalogueAnswer::readMyBooks(m.lua, decodeAnswer(m.lua, answer));
    if (!list) return refuseMyBooks(text, done);
    // Stored only once it has been read as a table, so a bad answer cannot replace the copy for
    // offline use. The profile's list of own books is then rebuilt from the entries, which drops
    // books the server no longer lists.
    m.storage.saveData(kMyBooksKey, text);
    m.profile.myBooks.clear();
    for (const CatalogueEntry& entry : list->books) m.profile.myBooks().append(entry.id);
    m.profile.updateProfile();
    if (done) done(std::move(list));
}

void ListRequests::refuseMyBooks(const std::string& text, const CatalogueCallback& done) {
    // Leaves before the notice below, which quotes up to 1000 bytes of the answer and asks for a
    // screenshot.
    if (isBalanceError(text)) return transport_.refuseAnswer(" loadMyBooks", text, bound(done, std::nullopt));
    m.notices.animate_new_announce(
        "Пожалуйста, пришлите скриншот с этой ошибкой в техподдержку.lastMyBooksAnswer = " +
        std::string(utf8::cut(text, kQuotedAnswerBytes)));
    transport_.refuseAnswer(" loadMyBooks 205", text, bound(done, std::nullopt));
}

void ListRequests::loadAuthorsBooks(BookId book, const CatalogueCallback& done) {
    const auto receive = [this, done](const HttpAnswer& answer) {
        if (done)
            done(CatalogueAnswer{.kind = CatalogueAnswer::Kind::OneAuthor,
                                 .books = CatalogueEntry::readList(decodeAnswer(m.lua, answer))});
    };
    const auto refuse = [this, done](const HttpAnswer& answer) {
        if (isBalanceError(answer.body)) {
            return transport_.alert({.operation = " loadAuthorsBooks", .blockedByOperator = true},
                                    bound(done, std::nullopt));
        }
        // The page has been taken away for the list, so silence would leave an empty screen.
        transport_.refuseAnswer(" loadAuthorsBooks", answer.body, bound(done, std::nullopt));
    };
    transport_.send({
        .http = transport_.prefixed("get_authors_books", {{"bookId", std::to_string(book)}}),
        .newest = Newest::Yields,
        .onAnswer = receive,
        .onRefused = refuse,
        .giveUp = transport_.alertGiveUp("loadAuthorsBooks", bound(done, std::nullopt)),
    });
}

void ListRequests::loadAllBooks(const CatalogueCallback& done, ListSource source, BusyHold hold) {
    // Must come first: it turns the best-books mode off, and the line below may turn it on again.
    // The server path returns with it off.
    beginReadersList();
    if (source == ListSource::Server) return loadCachedList(cacheOf(std::nullopt), done, hold);
    m.catalogue.bestBooksVaultMode = source == ListSource::BestOnly;
    if (!done) return;
    done(source == ListSource::BestOnly ? CatalogueAnswer::readShelves(m.bestList.shelves())
                                        : CatalogueAnswer{.kind = CatalogueAnswer::Kind::Cards});
}

void ListRequests::loadAllBooksGenre(const CatalogueCallback& done, BusyHold hold) {
    beginReadersList();
    loadCachedList(cacheOf(m.profile.currentGenre().value_or("")), done, hold);
}

void ListRequests::clearBooksCaches() {
    const auto clear = [this](Cache& cache) {
        // Both copies have to go, since a list missing from memory is looked up in storage.
        cache.text.reset();
        m.storage.saveData(cache.key, "");
    };
    clear(cacheOf(std::nullopt));
    // Zero is a stored value, not an absent one, so the old time is not loaded again and the list
    // counts as out of date.
    cacheOf(std::nullopt).time = 0;
    for (const Genre& genre : genres) clear(cacheOf(std::string(genre.id)));
}

void ListRequests::loadBestBooksJson() {
    const Table genreIds = m.lua.newTable();
    for (const Genre& genre : genres) genreIds.append(genre.id);
    transport_.send({
        .http = transport_.prefixed("get_best_books_json", {{"genres", json::encode(genreIds)}}),
        .retries = false,
        .onAnswer =
            [this](const HttpAnswer& answer) {
                const Value list = decodeAnswer(m.lua, answer);
                // An answer that is no table leaves the earlier best.json in place.
                if (list.isTable()) m.storage.saveData("best.json", json::encode2(list));
            },
    });
}

void ListRequests::beginReadersList() {
    m.pipeline.endDraw();
    transport_.overtake();
    setAuthorMode(false);
    m.catalogue.bestBooksVaultMode = false;
}

void ListRequests::setAuthorMode(bool on) {
    m.book.canEdit = on;
    m.storage.saveData(book_key::last::canEdit, on ? "yes" : "no");
}

ListRequests::Cache& ListRequests::cacheOf(const std::optional<std::string>& genre) {
    const std::string key = genre ? "lastAllBoksAnswerGenre" + *genre : "lastAllBoksAnswer";
    // Makes the entry on first use and returns the same one afterwards. Requests under way keep
    // this reference, so entries must not be moved or erased.
    return caches_.try_emplace(key, Cache{.key = key, .genre = genre}).first->second;
}

void ListRequests::loadCachedList(Cache& cache, const CatalogueCallback& done, BusyHold hold) {
    if (!cache.text) cache.text = m.storage.loadData(cache.key);
    if (!cache.time) cache.time = m.storage.loadNumber(cache.key + "Time");
    // A genre list without a known time counts as fresh from now, so its first refresh waits out
    // the full 3000 seconds.
    if (!cache.time && cache.genre) cache.time = secondsNow(m.clock);

    auto list = CatalogueAnswer::readShelves(json::decode(m.lua, cache.text.value_or("")));
    if (!list) return transport_.send(listRequest(cache, done, hold));
    // The stored list is shown before its age is looked at, so even an old one appears without
    // waiting for the server.
    if (done) done(std::move(list));
    if (announceIfFresh(cache)) return;

    m.notices.animate_new_announce("Запущено обновление с сервера");
    // The empty callback makes this a background request: the new list goes to the cache and the
    // screen keeps the one just shown.
    ServerRequest refresh = listRequest(cache, {});
    if (!cache.genre) {
        // The general list counts as refreshed from here on, so a failed refresh waits for the next one.
        stamp(cache);
        refresh.insteadOfRetry = [this, &cache] { announceIfFresh(cache); };
    }
    transport_.send(std::move(refresh));
}

bool ListRequests::announceIfFresh(const Cache& cache) {
    const double age = secondsNow(m.clock) - cache.time.value_or(0);
    // A time in the future comes from a clock that was wrong.
    if (age < 0 || age >= kCacheLife.count()) return false;
    // Whole minutes, rounded down: an age of 600 seconds leaves 2400, or 40 minutes, and less than
    // a minute left reads as 0.
    const int minutesLeft = static_cast<int>((kCacheLife.count() - age) / 60);
    m.notices.animate_new_announce("Список квестов обновится с сервера через " + std::to_string(minutesLeft) +
                                   " минут");
    return true;
}

void ListRequests::stamp(Cache& cache) {
    cache.time = secondsNow(m.clock);
    m.storage.saveData(cache.key + "Time", cache.time);
}

HttpRequest ListRequests::listPost(const Cache& cache) const {
    form::Fields fields{{"readedBooks", keysAsNumbers(m.lua, m.profile.hiddenBooks())},
                        {"language", m.profile.languageServer().value_or("en")},
                        {"genre", cache.genre.value_or("%")},
                        {"favoriteAuthors", keysAsNumbers(m.lua, m.profile.favorite_authors())}};
    // A genre's request names the genre before the language.
    if (cache.genre) std::swap(fields[1], fields[2]);
    return transport_.prefixed("get_all_books_with_waitingForModeration", fields);
}

ServerRequest ListRequests::listRequest(Cache& cache, const CatalogueCallback& done, BusyHold hold) {
    // A list that cannot be read leaves the cached text and time alone, and `done` gets nothing.
    const auto receive = [this, &cache, done](const HttpAnswer& answer) {
        auto list = CatalogueAnswer::readShelves(decodeAnswer(m.lua, answer));
        if (list) {
            cache.text = answer.body;
            m.storage.saveData(cache.key, answer.body);
            // A genre is stamped when its list arrives, so a failed refresh is tried again on the
            // next visit. The general list was stamped before its refresh was sent; its first
            // load, with nothing cached, sets no time.
            if (cache.genre) stamp(cache);
            m.notices.animate_new_announce("Список квестов обновлён ");
        }
        if (done) done(std::move(list));
    };
    return {
        .http = listPost(cache),
        // A refresh in the background must neither be dropped nor drop what the reader is waiting for.
        .newest = done ? Newest::Yields : Newest::Ignores,
        .askedByReader = static_cast<bool>(done),
        .onAnswer = receive,
        .onDropped = cache.genre ? Callback() : transport_.announceDropped(),
        .giveUp = transport_.listGiveUp(bound(done, std::nullopt)),
        .hold = hold,
    };
}

}  // namespace moon
