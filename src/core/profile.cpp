/*
 * Keeps the reader's record in one Lua table and saves it as a whole. Construction loads the
 * stored record, or starts an empty one, and gives back an unsettled payment; this stays in memory
 * until the next save. `updateProfile` fills gaps in the record, copies in the account and the
 * open book, and then writes it. Hidden books have a table of their own, which is saved apart and
 * also copied into the record.
 */
#include "core/profile.h"

#include <algorithm>
#include <cmath>

#include "core/account.h"
#include "core/best_list.h"
#include "core/screen_metrics.h"
#include "core/storage.h"
#include "platform/system.h"
#include "script/lua.h"

namespace moon {
namespace {

constexpr std::size_t kUserIdLength = 25;

}  // namespace

std::string getRandomString(std::size_t length) {
    constexpr std::string_view kAlphabet = "abcdfgheoprstuiklmnqwzyz1234567890";
    // Bytes from here up would favour the start of the alphabet.
    constexpr std::size_t kFairLimit = 256 - 256 % kAlphabet.size();
    std::string text;
    // With 34 characters the limit is 238, so bytes from 238 to 255 are dropped. Each round asks
    // only for what is still missing, until the length is reached.
    while (text.size() < length) {
        for (const unsigned char byte : systemRandomBytes(length - text.size())) {
            if (byte < kFairLimit) text += kAlphabet[byte % kAlphabet.size()];
        }
    }
    return text;
}

Profile::Profile(const Sources& sources)
    : sources_(sources),
      record_(sources.storage.loadJson("profile").asTable()),
      hiddenBooks_(sources.storage.loadTable("hiddenBooks")),
      wasStored_(record_) {
    if (!wasStored_) record_ = sources_.lua.newTable();
    if (!boughtBooks.present()) boughtBooks.set(sources_.storage.loadTable("boughtBooks"));
    if (!paidedBooks.present()) paidedBooks.set(sources_.storage.loadTable("paidedBooks"));
    giveBackUnsettledPayment();
}

// Changes the count and the mark in memory only. With 3 stored and 2 unsettled, a run that ends
// before a save leaves both as they were, and the next start comes to 5 again.
void Profile::giveBackUnsettledPayment() {
    if (!unsettledPayment.present()) return;
    if (unsettledPayment() > 0) savesCount.add(unsettledPayment());
    unsettledPayment.clear();
}

// Drops the mark without giving anything back and saves at once, or the next start would return a
// payment that has been settled.
void Profile::settlePayment() {
    if (!unsettledPayment.present()) return;
    unsettledPayment.clear();
    updateProfile();
}

// Asks the host for the open book, so it must not run while `Core` is being built. Defaults come
// before `liteVersion`, which reads `languageServer`; saving comes last, to take in all the
// changes.
void Profile::updateProfile() {
    const OpenBookState book = sources_.openBook.openBookState();
    fillDefaults();
    fillBookDefaults(book.storyName);
    updateSealedList();
    copyAccount();
    copyOpenBook(book);
    record_.set("hiddenBooks", hiddenBooks_);
    liteVersion.set(languageServer() != "ru");
    sources_.storage.saveJson("profile", record_);
}

void Profile::replace(const Table& record) {
    // A missing record becomes an empty one. The defaults are then refilled, and the local hidden
    // books and the state of the open book are written over the new record.
    record_ = record ? record : sources_.lua.newTable();
    updateProfile();
}

void Profile::fillDefaults() {
    if (!userIdGen3.present()) userIdGen3.set(getRandomString(kUserIdLength));
    for (NumberField* number : {&totalDaysVisited, &comboDays, &runes, &scissors, &freeViewPages, &freePages,
                                &experience, &viewsForReward, &savesCount, &superLikesCount}) {
        number->fillDefault();
    }
    for (FlagField* flag :
         {&alwaysFreshComments, &hardcoreAuthor, &showVars, &sortVars, &disableMusic, &expandScrollPanel,
          &lowerAnnounces, &editorMode, &nightMode, &offComments, &autoBookmark, &randomJSON}) {
        flag->setIfAbsent(false);
    }
    for (TableField* table :
         {&boughtBooks, &paidedBooks, &viewedBooks, &favorite_authors, &myBooks, &cards}) {
        // Each field gets a table of its own; a shared one would make an entry in one list appear
        // in the others.
        table->setIfAbsent(sources_.lua.newTable());
    }
    if (!coopHistory.present()) coopHistory.set(sources_.storage.loadTable("coopHistory"));
    sortQuests.setIfAbsent(sources_.lua.list({"id", ">"}));
    language.setIfAbsent(sources_.CURRENT_LANGUAGE);
    languageServer.setIfAbsent(sources_.CURRENT_LANGUAGE);
}

void Profile::fillBookDefaults(const std::string& storyName) {
    const auto storedTable = [&](const char* suffix) {
        return storyName.empty() ? sources_.lua.newTable() : sources_.storage.loadTable(storyName + suffix);
    };
    if (!totalPagesStack.present()) totalPagesStack.set(storedTable("totalPagesStack"));
    if (!paidAnswers.present()) paidAnswers.set(storedTable("paidAnswers"));
    // Stays absent without a story, so a later save with an open book can still load it.
    if (!freeviews.present() && !storyName.empty()) {
        freeviews.set(sources_.storage.loadData(storyName + "freeviews"));
    }
}

void Profile::updateSealedList() {
    const Table sealed = sealedBooks();
    for (const auto& [book, isSealed] : sealed.entries()) {
        if (!sources_.bestList.isBookFromBest(toBookId(book))) sealed.erase(book);
    }
}

void Profile::copyAccount() {
    const Account& account = sources_.account;
    // With an e-mail, a name already in the record is kept; without one, the account's name
    // replaces it.
    email.set(account.email);
    // The e-mail alone decides: at start the protected store may not have given the password yet.
    if (!account.email || !username.present()) username.set(account.username);
    // Older versions kept the password here, and the server's copy may still carry it.
    record_.erase("pass");
}

void Profile::copyOpenBook(const OpenBookState& book) {
    const Lua::Field copies[] = {
        {"pagesStack", book.pagesStack},
        {"assocPagesStack", book.assocPagesStack},
        {"currentPage", book.currentPage},
        {"tab", book.tab},
        {"like", book.like.orElse(0)},
        {"superLike", book.superLike},
        {"name", book.name},
        {"state", book.state},
        {"bookId", book.bookId},
        {"storyName", book.storyName.empty() ? Value() : Value(book.storyName)},
        {"fontSize", sources_.screen.fontSize},
        {"canEdit", book.canEdit},
    };
    for (const auto& [name, value] : copies) record_.set(name, value);
}

bool Profile::isOwnBook(BookId book) const {
    return std::ranges::any_of(myBooks().values(), [book](const Value& id) { return toBookId(id) == book; });
}

void Profile::hideBook(BookId book) {
    // The key is the number as text, 1001 as "1001", and `checkHide` must build it alike, because
    // Lua tells number keys from string keys.
    hiddenBooks_.set(std::to_string(book), sources_.clock.sinceEpoch().count());
    sources_.storage.saveJson("hiddenBooks", hiddenBooks_);
}

bool Profile::checkHide(BookId book) const {
    return hiddenBooks_.has(std::to_string(book));
}

std::vector<BookId> Profile::getBoughtBooksSorted() const {
    struct Reading {
        BookId book;
        double time;
    };
    std::vector<Reading> readings;
    for (const auto& [key, lastRead] : boughtBooks().entries()) {
        const auto book = toBookId(key);
        if (!book || !lastRead.truthy() || checkHide(*book)) continue;
        const double time = lastRead.toNumber().value_or(0);
        // NaN would break the ordering that the sort relies on, so it counts as 0, like an entry
        // without a number. Both end up behind the books with a positive time.
        readings.push_back({*book, std::isnan(time) ? 0 : time});
    }
    std::ranges::stable_sort(readings, std::greater(), &Reading::time);

    std::vector<BookId> books;
    books.reserve(readings.size());
    for (const Reading& reading : readings) books.push_back(reading.book);
    return books;
}

}  // namespace moon
