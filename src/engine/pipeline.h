#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ports.h"
#include "engine/show_page_options.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

class Conditions;
class Downloads;
class History;
class Progress;
class Variables;
class Visits;
struct Core;

/// A part of a page change that the pipeline does not time, such as an ad. The change counts as
/// under way until one of the steps made by `then` has run, every copy of the hold and of its steps
/// is dropped, or the book is left.
class ChangeHold {
public:
    /// The step with which the change goes on. It runs as a part of the change.
    Callback then(Callback step) const;

private:
    friend class Pipeline;
    struct State;
    explicit ChangeHold(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static void end(State& state, const Callback& step);

    std::shared_ptr<State> state_;
};

/// Every page of a book is shown through here. It keeps page changes apart, records the visit,
/// makes the page's group and hands it to the presentation.
///
/// A page change may take steps over time: a tap's lead, the leaving of the page, a blackout, a
/// restart, an ad. While one is under way, a page change asked for by anyone else (a menu, a script,
/// a switch, a turn of the screen) waits for its turn, and the changes land one after another, each
/// with its own page and the variables that its own history gives. A wait for a redraw of the page
/// on show ends when a newer page has been drawn instead.
class Pipeline {
public:
    struct Needs {
        Core& core;
        const Ports& ports;
        OpenBook& book;
        Variables& variables;
        const History& history;
        const Conditions& conditions;
        Progress& progress;
        Visits& visits;
        Downloads& downloads;
    };
    explicit Pipeline(Needs needs) : in_(needs) {}

    /// While another page change is under way, the call waits for its turn, or until the book is
    /// left. A page that does not exist gives a dialog and page 1.
    void showPageNew(ShowPageOptions options);
    void showPage(std::optional<PageRef> id, std::optional<PageRef> previousId = {},
                  Arrival kind = Arrival::Standard);
    /// A script's page change, from its record of `id`, `transition` and `noCalc`. Page 1 restarts
    /// the book, when the change's turn has come.
    void userShowPage(const Value& request);

    /// Ends the draw and takes the page away. Does nothing before the first page.
    void goAway(Leaving kind = Leaving::Standard);

    /// The group of the page shown last; gone once that page has left.
    const Group& view() const { return view_; }

    /// Owns the work of the page draw in force, and is gone when there is none.
    Owner draw() const { return Owner(draw_); }
    /// Stops whatever the page on show has still to draw or do.
    void endDraw() { draw_.reset(); }

    /// The latch that lets one of several quick taps change the page: true for the caller that takes
    /// it. A page change releases it; a caller that then changes no page releases it itself.
    [[nodiscard]] bool canIShowPage();
    void nowAllCanShowPage() { cantShowPage_ = false; }

    /// Begins a page change whose first step (leaving the page, say) must not cut into another
    /// change: at once, or once the change under way has landed. It goes on with the calls below.
    void startChange(Callback firstStep);
    /// Takes the next step of a page change that has begun once the delay is over, unless the book
    /// has been left. Until then the change counts as under way. Asked for from outside the change
    /// under way, it begins a change of its own, which waits for its turn.
    void continueChangeAfter(Milliseconds delay, Callback step);
    /// For a step of a change that goes on with work of another kind. Ask for it from a step.
    ChangeHold holdChange();
    /// A page change runs, takes its steps, or waits for its turn. Taps and the back key wait for it:
    /// a page shown in between would be left for the change's own page, with the variables of neither.
    bool changeUnderWay() const;

    /// A page change is running: taps and the back key are ignored. An arrival may clear it early.
    bool transitionInProgress = false;
    /// An `update` that changes which answers are offered may show the page again, and clears this.
    bool canMakeNewArray = false;
    /// Set by a control that will change the page later; the author's book list does not open until
    /// a page has been shown.
    bool lockAuthorCabinet = false;

private:
    friend class ChangeHold;

    struct PreviewKind {
        bool isDemoPage = false;
        bool isNewDemoPage = false;
    };

    /// A change that waits for its turn. It is forgotten when its book is left.
    struct Waiting {
        Owner book;
        Callback start;

        bool stillWanted() const { return !book.gone(); }
    };

    /// Asked for from outside the change under way.
    bool mustWait() const { return ownSteps_ == 0 && changeUnderWay(); }
    /// The change under way, without those that wait behind it.
    bool busy() const;
    void waitForTurn(Callback start);
    void waitToShow(ShowPageOptions options);
    void takeTurns();
    /// Whatever the step asks of the pipeline belongs to the change that it is a step of.
    void runAsStep(const Callback& step);

    void prepare(ShowPageOptions& options);
    /// A preview shown again is shown as it was: waiting for its book, or offering to load it.
    void keepPreviewAsShown(ShowPageOptions& options);
    void retryLater(ShowPageOptions options);
    void beginChange();
    void chooseLayout(PageId page);
    void reportMissingPage(PageId page);
    std::optional<Point> replaceView(const ShowPageOptions& options, PageId page);
    void setBackground(const Customisation& customs);
    void drawAndBringIn(const PageDrawArgs& args);

    Needs in_;
    Group view_;
    std::shared_ptr<const void> draw_;
    bool cantShowPage_ = false;
    Timer endOfChange_;
    std::vector<Timer> retries_;
    std::vector<Timer> changeSteps_;
    std::vector<std::weak_ptr<ChangeHold::State>> holds_;
    std::deque<Waiting> waiting_;
    Timer turns_;
    int ownSteps_ = 0;
    /// Counts the pages shown, so that a waiting redraw knows whether a newer page made it needless.
    std::uint64_t shows_ = 0;
    PreviewKind previewShownAs_;
    Lifetime lifetime_;
};

}  // namespace moon
