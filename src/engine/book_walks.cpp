/*
 * Walks the graph of pages and answers from page 1, once to find dead ends and once to measure the
 * book. Both functions drive a Walk the same way: reach() marks a page and tells whether it is
 * new, enter() puts its answers on the path, and next() hands out one answer at a time from the
 * page entered last. A page is entered just after its first reach(), so loops in the book come to
 * an end.
 */
#include "engine/book_walks.h"

#include <algorithm>
#include <unordered_set>

#include "script/utf8.h"

namespace moon {
namespace {

/// Past this many answers that lead to page 1, the annotation's walk enters no further page.
constexpr int kMostReturnsToStart = 10'000;

/// The path of a depth-first walk. It is kept here, not on the call stack: a chain may be very long.
class Walk {
public:
    struct Step {
        PageId page;
        Answer answer;
        /// The page lies behind a link or a history condition.
        bool lenient;
    };

    /// Pages from 1 to `pageCount` are marked in a dense table; a book's ids rarely lie outside.
    explicit Walk(int pageCount) : reachedInBook_(static_cast<std::size_t>(std::max(pageCount, 0)) + 1) {}

    /// False when the page had been reached before.
    bool reach(PageId page) {
        bool fresh = true;
        // The table covers the ids from 0 to `pageCount`: in a book of 50 pages, 50 has a slot,
        // while 51 and -1 go to the set.
        if (inBook(page)) {
            fresh = !reachedInBook_[page];
            reachedInBook_[page] = true;
        } else {
            fresh = reachedElsewhere_.insert(page).second;
        }
        reachedPages_ += fresh ? 1 : 0;
        return fresh;
    }
    int reachedPages() const { return reachedPages_; }

    /// The page's answers come next, before the rest of the present page's.
    void enter(PageId id, const Page& page, bool lenient = false) {
        path_.push_back({.page = id, .answers = page.answerList(), .lenient = lenient});
    }

    // The position stays in the frame, so a page goes on with its next answer once the pages below
    // it are done. The Step holds its own values because enter() may move the frames.
    std::optional<Step> next() {
        while (!path_.empty()) {
            Frame& frame = path_.back();
            const Value entry = frame.answers.get(++frame.position);
            if (!entry.isNil()) return Step{frame.page, Answer(entry.asTable()), frame.lenient};
            path_.pop_back();
        }
        return std::nullopt;
    }

private:
    struct Frame {
        PageId page;
        Table answers;
        bool lenient;
        int position = 0;
    };

    bool inBook(PageId page) const {
        return page >= 0 && static_cast<std::size_t>(page) < reachedInBook_.size();
    }

    std::vector<bool> reachedInBook_;
    std::unordered_set<PageId> reachedElsewhere_;
    int reachedPages_ = 0;
    std::vector<Frame> path_;
};

class DeadEndFinder {
public:
    DeadEndFinder(const Pages& pages, const DeadEndSearch& search) : pages_(pages), search_(search) {}

    DeadEnds find() && {
        visit(kFirstPage, false);
        while (const auto step = walk_.next()) {
            if (step->answer && !step->answer.has(field::system)) follow(*step);
        }
        result_.reachedPages = walk_.reachedPages();
        if (!result_.nextProblemPageId && !result_.found.empty()) {
            result_.nextProblemPageId = result_.found.front().page;
        }
        return std::move(result_);
    }

private:
    void visit(PageId id, bool lenient) {
        // The first route to a page settles whether it is lenient; later ones stop here.
        if (!walk_.reach(id)) return;
        const Page page = pages_.page(id);
        if (page.hasAnswers()) {
            walk_.enter(id, page, lenient);
        } else if (page.answerList()) {
            record({.page = id, .fatal = !lenient});
        }
    }

    void follow(const Walk::Step& step) {
        const auto target = step.answer.id();
        if (target && target->page == search_.currentPage && step.page != target->page &&
            isPlainChoice(step.answer)) {
            result_.pagesWhichGoToCurrent.push_back(step.page);
        }
        // Leniency passes on to the pages behind: if page 1 leads to 5 by a `url` and 5 leads to
        // an empty page 6, the dead end recorded for 5 is not fatal.
        if (isConditional(step.answer)) {
            visit(target.value_or(kFirstPage).page, true);
        } else if (target && isWritten(pages_.page(target->page))) {
            visit(target->page, step.lenient);
        } else {
            if (target && pages_.has(target->page)) result_.emptyPagesReached = true;
            record({.page = step.page, .answer = step.answer, .fatal = !step.lenient});
        }
    }

    static bool isPlainChoice(const Answer& answer) {
        return !answer.isCalculation() && !answer.has(field::merge) && !answer.has(field::comment) &&
               !answer.has(field::go_to) && !answer.has(field::url);
    }

    bool isConditional(const Answer& answer) const {
        if (answer.has(field::url)) return true;
        const Value need = answer.get(field::need);
        // A `need` that names an existing page leaves the answer plain. A value that is no whole
        // number is looked up as page 0.
        return need.truthy() && !pages_.has(need.asInt().value_or(0));
    }

    bool isWritten(const Page& page) const {
        return page.hasText() && std::ranges::none_of(search_.placeholderTexts, [&](const std::string& text) {
                   return page.textIs(text);
               });
    }

    void record(DeadEnd deadEnd) {
        // Ends up as the first dead end after the last one on the current page. With 7 on screen
        // and dead ends on 3, 7, 9 and 12, 3 is set, 7 clears it, 9 is set and 12 leaves it. With
        // none after 7, find() falls back to 3.
        if (!result_.nextProblemPageId) result_.nextProblemPageId = deadEnd.page;
        if (deadEnd.page == search_.currentPage) result_.nextProblemPageId.reset();
        result_.found.push_back(std::move(deadEnd));
    }

    const Pages& pages_;
    const DeadEndSearch& search_;
    // Built from `pages_`, which therefore has to be declared before it.
    Walk walk_{pages_.table().size()};
    DeadEnds result_;
};

}  // namespace

DeadEnds findDeadEnds(const Pages& pages, const DeadEndSearch& search) {
    return DeadEndFinder(pages, search).find();
}

BookMeasure measureBook(const Pages& pages, const std::function<bool(PageId)>& visited) {
    BookMeasure measure;
    Walk walk(pages.table().size());
    const auto visit = [&](PageId id) {
        // has() comes first, so a missing page is not counted as reached.
        if (!pages.has(id) || !walk.reach(id)) return;
        const Page page = pages.page(id);
        measure.letters += page.letters();
        if (visited(id)) ++measure.visitedPages;
        walk.enter(id, page);
    };

    visit(kFirstPage);
    int returnsToStart = 0;
    while (const auto step = walk.next()) {
        measure.letters += utf8::length(step->answer.text());
        const auto target = step->answer.id();
        if (target == PageRef(kFirstPage)) {
            ++returnsToStart;
        } else if (target && returnsToStart < kMostReturnsToStart) {
            // Past the limit no page is entered, but the answers left on the path are still read
            // and their letters counted.
            visit(target->page);
        }
    }
    measure.pages = walk.reachedPages();
    return measure;
}

}  // namespace moon
