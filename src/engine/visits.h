#pragma once

#include <optional>

#include "engine/ports.h"
#include "platform/timers.h"

namespace moon {

class History;
class Progress;
class Variables;
struct Core;

/// The bookkeeping of every page that is shown.
class Visits {
public:
    struct Needs {
        Core& core;
        const Ports& ports;
        OpenBook& book;
        Variables& variables;
        History& history;
        Progress& progress;
    };
    explicit Visits(Needs needs) : in_(needs) {}

    /// For the pipeline: sets the system variables, records the page in the history, the sets and the
    /// profile, makes it the current page and saves the reader's progress.
    void newPageOperations(PageId page, std::optional<PageRef> previous);

    /// Stops keeping the global variable `time` current, until the next page is shown.
    void cancelGlobalTimer() { globalTimer_.cancel(); }

private:
    void setSystemVariables(PageId page, std::optional<PageRef> previous);
    void startGlobalTimer();
    void visitFirstPage();
    void noteReadingTime();

    Needs in_;
    Timer globalTimer_;
    Lifetime lifetime_;
};

}  // namespace moon
