#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/page.h"

// The two walks over the pages that can be reached from page 1. Both go depth first, in the order of
// the answers, and reach each page once. An answer that leads into a thread counts for its page.
namespace moon {

/// An answer that leads to a missing or empty page, or a page without answers.
struct DeadEnd {
    PageId page = kFirstPage;
    /// False for a page without answers.
    Answer answer;
    /// The walk came here through plain answers alone: past no link and no history condition.
    bool fatal = false;
};

struct DeadEndSearch {
    /// The page on screen.
    std::optional<PageId> currentPage;
    /// A page with one of these texts counts as empty.
    std::vector<std::string> placeholderTexts;
};

struct DeadEnds {
    int reachedPages = 0;
    /// Some answer leads to a page that exists and has no text of its own, which is not counted.
    bool emptyPagesReached = false;
    /// In the order in which the walk met them.
    std::vector<DeadEnd> found;
    /// One entry for each plain answer that leads to the page on screen from another page.
    std::vector<PageId> pagesWhichGoToCurrent;
    /// The first page with a dead end after those of the page on screen, else the first of all.
    std::optional<PageId> nextProblemPageId;
};

DeadEnds findDeadEnds(const Pages& pages, const DeadEndSearch& search);

struct BookMeasure {
    int pages = 0;
    int visitedPages = 0;
    /// Of the pages' texts and their answers'.
    std::int64_t letters = 0;
};

BookMeasure measureBook(const Pages& pages, const std::function<bool(PageId)>& visited);

}  // namespace moon
