/*
 * Checks the open book for dead ends and sums it up in an annotation. lookForMissing() runs the
 * dead-end walk, keeps the verdict, turns a book with a fatal dead end back into a draft and
 * returns the report. prepareAnnotation() measures the book, grants cards for the share read and
 * lists its figures. The verdict is bound to the lifetime of the book it was made for, so
 * verdict() gives the unchecked default once that book is gone.
 */
#include "engine/check.h"

#include <algorithm>

#include "core/core.h"
#include "core/genres.h"
#include "core/ls.h"
#include "engine/history.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr std::size_t kMostListedErrors = 9;
// Bytes, not letters: about 50 letters of Cyrillic, which takes two bytes each in UTF-8.
constexpr std::size_t kExcerptBytes = 100;
/// The rule of the withdrawal, said of a book that was a draft already.
constexpr std::string_view kAllChainsMustLeadTo1Page =
    "\n\nВсе цепочки ответов по всему квесту должны приводить обратно к первой странице!";
constexpr std::string_view kEmptyPagesDoNotCount =
    "\n\nПустые страницы не считаются: на каждой странице, к которой ведёт ответ, должен быть свой текст.";

/// The card of each generation is granted at half of its share.
constexpr int percentToGetCards[] = {45, 75, 95};

ls::Text sizeClass(std::int64_t averageLetters) {
    constexpr std::pair<int, ls::Text> kClasses[] = {
        {50, ls::page_size2},  {100, ls::page_size3},  {200, ls::page_size4},
        {400, ls::page_size5}, {1000, ls::page_size6},
    };
    for (const auto& [limit, name] : kClasses) {
        // The limits are exclusive: an average of 100 is already `page_size4`, and 1000 falls
        // through to `page_size7`.
        if (averageLetters < limit) return name;
    }
    return ls::page_size7;
}

}  // namespace

const Check::Verdict& Check::verdict() const {
    static const Verdict unchecked;
    return checkedBook_.gone() ? unchecked : verdict_;
}

std::string Check::lookForMissing() {
    const DeadEnds deadEnds = findDeadEnds(
        book_.pages(), {.currentPage = book_.currentPage,
                        .placeholderTexts = {core_.texts.DEFAULT_TEXT, core_.texts.DEFAULT_TEXT2}});
    // Lenient dead ends go into the report too, but it takes a fatal one to withdraw the book.
    const auto firstFatal = std::ranges::find_if(deadEnds.found, &DeadEnd::fatal);
    const bool fatal = firstFatal != deadEnds.found.end();
    // Whether the server has the book in testing or published, or will have with the next upload.
    const bool wasOffered =
        book_.state != BookState::InProgress || book_.stateToUpload() != BookState::InProgress;

    checkedBook_ = book_.lifetime();
    ++runs_;
    // A count equal to a minimum still forbids. Filled before report() runs, which asks
    // forbidPublication().
    verdict_ = {
        .forbidTest = fatal || deadEnds.reachedPages <= MIN_TEST,
        .forbidPublication = fatal || deadEnds.reachedPages <= MIN_PUBLISH,
        .pagesWhichGoToCurrent = deadEnds.pagesWhichGoToCurrent,
        .nextProblemPageId = deadEnds.nextProblemPageId,
    };
    // Changes the state, so `wasOffered` has to be worked out before it.
    if (fatal) withdrawBook(*firstFatal);
    return report(deadEnds, {.fatal = fatal, .withdrawn = fatal && wasOffered});
}

void Check::withdrawBook(const DeadEnd& firstFatal) {
    // A dead end without an answer, which is a page that has none, withdraws the book without an
    // alert; so does any fatal one in a draft.
    if (firstFatal.answer && book_.state != BookState::InProgress) {
        Translator& Rus = core_.Rus;
        core_.alerts.showAlert(
            Rus("Ошибка!"),
            Rus("В вашем квесте появилась логическая ошибка (подробности в низу страницы). Квест снят с "
                "публикации. Когда вы исправите ошибку, опубликуйте квест заново."),
            {Rus("Ок")});
    }
    // The key keeps the state that the server has; the draft waits for the next upload, also over a
    // restart.
    core_.storage.saveData(book_.key(book_key::state), static_cast<int>(book_.state));
    // A draft with nothing else waiting needs no upload, so the key is left alone.
    if (book_.state != BookState::InProgress || book_.stateToUpload() != BookState::InProgress)
        core_.storage.saveData(book_.key(book_key::stateToUpload), static_cast<int>(BookState::InProgress));
    // Set after the saves, because they and the test above read the old state.
    book_.state = BookState::InProgress;
    // A state that still waits for an upload would put the book back where it cannot be.
    book_.waitingState.reset();
}

std::string Check::describe(const DeadEnd& deadEnd) const {
    Translator& Rus = core_.Rus;
    std::string line = Rus(ls::error_no_answers);
    if (deadEnd.answer) {
        line = Rus(ls::error_no_page1) + pageOf(deadEnd.answer.get(field::id)).orElse("NIL").textForm() +
               Rus(ls::error_no_page2) + deadEnd.answer.text() + Rus(ls::error_no_page3);
    }
    const std::string text = book_.page(deadEnd.page).text();
    return line + std::to_string(deadEnd.page) + "(\"" + std::string(utf8::cut(text, kExcerptBytes)) +
           "...)\"";
}

std::string Check::report(const DeadEnds& deadEnds, Outcome outcome) const {
    Translator& Rus = core_.Rus;
    const auto around = [&Rus](ls::Text before, auto number, ls::Text after) {
        return Rus(before) + std::to_string(number) + Rus(after);
    };
    const bool fatal = outcome.fatal;
    // Too short a book gets this message alone: its dead ends are not listed, not even a fatal
    // one.
    if (deadEnds.reachedPages <= MIN_TEST) {
        // The walk stops at a page without text, so its pages are not counted.
        return around(ls::write_more_than_n_to_test1, MIN_TEST, ls::write_more_than_n_to_test2) +
               (deadEnds.emptyPagesReached ? Rus(kEmptyPagesDoNotCount) : "");
    }

    std::string text = Rus(ls::check_begin);
    // Twelve dead ends give nine descriptions, while the total below still says 12.
    for (std::size_t at = 0; at < std::min(deadEnds.found.size(), kMostListedErrors); ++at) {
        text += describe(deadEnds.found[at]);
    }
    if (fatal)
        text += Rus(outcome.withdrawn ? ls::all_chains_must_lead_to_1_page : kAllChainsMustLeadTo1Page);
    text += around(ls::you_have_n_pages1, deadEnds.reachedPages, ls::you_have_n_pages2);
    text += around(ls::you_have_n_errors1, deadEnds.found.size(), ls::you_have_n_errors2);
    if (deadEnds.reachedPages <= MIN_PUBLISH) {
        text += around(ls::warning_not_enough_pages_for_publish1, MIN_PUBLISH,
                       ls::warning_not_enough_pages_for_publish2);
    }
    // Dead ends that are not fatal may be listed above and the book still be called ready.
    if (!fatal)
        text += Rus(forbidPublication() ? ls::no_errors_ready_for_test : ls::no_errors_ready_for_publish);
    return text;
}

std::optional<std::string> Check::prepareAnnotation() {
    // The walk reaches page 1 whenever it exists, so `measure.pages` is at least 1 in the
    // divisions here and in catalogueLines().
    if (!book_.pages().has(kFirstPage)) return std::nullopt;
    const BookMeasure measure =
        measureBook(book_.pages(), [this](PageId page) { return history_.everVisited(page); });
    // Rounds down: 7 of 9 pages give 77. The product is made in 64 bits, so that a large count
    // does not overflow it.
    const auto readShare = static_cast<int>(std::int64_t{100} * measure.visitedPages / measure.pages);
    // Comes before the return for a first launch, so cards are granted even when the text stays
    // empty.
    grantCards(readShare);
    if (core_.run.FIRSTLAUNCH) return "";

    Translator& Rus = core_.Rus;
    std::string text = Rus(ls::annotation2) + (book_.isDemoPage ? "..." : std::to_string(measure.pages));
    if (!core_.edition.SINGLE_BOOK_MODE) text += catalogueLines(measure);
    if (const auto genre = genreName(core_.storage.loadData(book_.key(book_key::genre)).value_or(""))) {
        text += Rus("\nЖанр: ") + std::string(*genre);
    }
    // A preview has one page, so any book would count as read to the end.
    return text + Rus(ls::annotation7) + (book_.isDemoPage ? "..." : std::to_string(readShare) + "%");
}

void Check::grantCards(int readShare) {
    if (book_.canEdit || book_.isDemoPage || !book_.bookId()) return;
    int generation = 0;
    for (const int percent : percentToGetCards) {
        ++generation;
        // Several cards can come at once: a share of 40 doubles to 80, which passes 45 and 75 but
        // not 95, so generations 1 and 2 are asked for.
        if (percent <= 2 * readShare) ports_.rewards.checkCardAndGiveToPlayer(*book_.bookId(), generation);
    }
}

std::string Check::catalogueLines(const BookMeasure& measure) const {
    Translator& Rus = core_.Rus;
    const auto count = [this](KeySuffix suffix, const std::optional<std::string>& known) {
        // The stored figure wins over the one that the book object holds; with neither, a question
        // mark is shown.
        return core_.storage.loadData(book_.key(suffix)).value_or(known.value_or("?"));
    };
    // The letters of the answers count too: 3000 letters on 20 pages give 150, hence `page_size4`.
    const std::int64_t average = measure.letters / measure.pages;
    const std::string padding(11, ' ');

    std::string text = Rus(ls::annotation3);
    text += book_.isDemoPage
                ? padding + "..." + padding
                : Rus(sizeClass(average)) + " (" + std::to_string(average) + " " + Rus(ls::letters) + ")";
    text += Rus(ls::annotation6) + count(book_key::likes, book_.likes);
    if (book_.canEdit || ports_.catalogue.isMyBooksList()) {
        text += Rus("\nОткрытий: ") + count(book_key::storyViews, book_.storyViews);
    }
    return text + Rus(ls::annotation9) + Value(book_.bookId()).textForm();
}

}  // namespace moon
