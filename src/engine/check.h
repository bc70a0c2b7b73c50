#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/book_walks.h"
#include "engine/ports.h"

namespace moon {

class History;
struct Core;

/// The author's consistency check and the annotation under the title of page 1.
class Check {
public:
    Check(Core& core, const Ports& ports, OpenBook& book, const History& history)
        : core_(core), ports_(ports), book_(book), history_(history) {}

    /// Checks the open book and gives the report. A fatal dead end takes the book back to the state
    /// in progress.
    std::string lookForMissing();

    // What the last check of the open book found. Before it, nothing is forbidden.
    bool forbidTest() const { return verdict().forbidTest; }
    bool forbidPublication() const { return verdict().forbidPublication; }
    const std::vector<PageId>& pagesWhichGoToCurrent() const { return verdict().pagesWhichGoToCurrent; }
    std::optional<PageId> nextProblemPageId() const { return verdict().nextProblemPageId; }
    /// How many checks have run, so that a caller can tell whether a draw that it asked for made one.
    std::size_t runs() const { return runs_; }

    /// Also grants the cards that the reader has earned. Empty on the first launch; nothing when the
    /// book has no page 1.
    std::optional<std::string> prepareAnnotation();

private:
    struct Verdict {
        bool forbidTest = false;
        bool forbidPublication = false;
        std::vector<PageId> pagesWhichGoToCurrent;
        std::optional<PageId> nextProblemPageId;
    };

    struct Outcome {
        /// A dead end lies on a road of plain answers from page 1.
        bool fatal = false;
        /// It took the book out of testing or publication.
        bool withdrawn = false;
    };

    const Verdict& verdict() const;
    void withdrawBook(const DeadEnd& firstFatal);
    std::string describe(const DeadEnd& deadEnd) const;
    std::string report(const DeadEnds& deadEnds, Outcome outcome) const;

    void grantCards(int readShare);
    std::string catalogueLines(const BookMeasure& measure) const;

    Core& core_;
    const Ports& ports_;
    OpenBook& book_;
    const History& history_;
    Verdict verdict_;
    Owner checkedBook_;
    std::size_t runs_ = 0;
};

}  // namespace moon
