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
    /// Every copy of the hold and of its steps is gone: the change has ended without them.
    static void dropped(const State& state);

    std::shared_ptr<State> state_;
};

/// Who asked for a page change, which decides its place among the changes that wait.
enum class AskedBy {
    /// A person: a tap, a key, a menu row, a dialog's answer, a slot, a switch, a turn of the screen,
    /// an editor, a loader that the reader started.
    Reader,
    /// The book on its own: its scripts, and the countdowns and updates of its answers.
    Book,
};

/// Every page of a book is shown through here. It keeps page changes apart, records the visit,
/// makes the page's group and hands it to the presentation.
///
/// A page change may take steps over time: a tap's lead, the leaving of the page, a blackout, a
/// restart, an ad. While one is under way, a page change asked for by anyone else waits for its turn,
/// and the changes land one after another, each with its own page and the variables that its own
/// history gives. The next one starts when the one under way has landed:
/// - the reader's changes go first, in the order asked, and none is dropped; as one of them starts,
///   whatever the book asked for on the page that it leaves is dropped;
/// - of the book's changes only the latest waits: it replaces an older one;
/// - a script's change never runs inside the script, nor as a step of the change under way, so that a
///   script that asks for pages in a loop lands one page per turn and cannot hold the reader up.
/// A wait for a redraw of the page on show ends when a newer page has been drawn instead.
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
    void showPageNew(AskedBy by, ShowPageOptions options);
    void showPage(AskedBy by, std::optional<PageRef> id, std::optional<PageRef> previousId = {},
                  Arrival kind = Arrival::Standard);
    /// A script's page change, from its record of `id`, `transition` and `noCalc`. It waits at least
    /// until the script's run is over. Page 1 restarts the book, when the change's turn has come.
    void userShowPage(const Value& request);

    /// Ends the draw and takes the page away. Does nothing before the first page.
    void goAway(Leaving kind = Leaving::Standard);
    /// The reader leaves the book's pages for another screen, where what the book asked for must not
    /// follow them.
    void dropBooksChanges();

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
    /// change: at once, or when its turn has come. It goes on with the calls below.
    void startChange(AskedBy by, Callback firstStep);
    /// Takes the next step of a page change that has begun once the delay is over, unless the book
    /// has been left. Until then the change counts as under way. Asked for from outside the change
    /// under way, it begins a change of its own, which waits for its turn.
    void continueChangeAfter(AskedBy by, Milliseconds delay, Callback step);
    /// For a step of a change that goes on with work of another kind. Ask for it from a step.
    ChangeHold holdChange();
    /// A page change runs, takes its steps, or waits for its turn.
    bool changeUnderWay() const;
    /// A page change that the reader asked for runs, takes its steps, or waits for its turn. Taps and
    /// the back key wait for it: a page shown in between would be left for the change's own page, with
    /// the variables of neither. The book's own changes do not hold them up, as theirs goes first.
    bool readersChangeUnderWay() const;

    /// A page is coming in: taps and the back key are ignored. It ends 500 ms after the change began,
    /// or earlier when the page's arrival has ended.
    bool transitionInProgress() const { return transitionInProgress_; }
    /// The arrival of the page has ended. A page that has been replaced meanwhile ends nothing.
    void arrived(const Group& page);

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

    /// A change that waits for its turn, or a step that waits for a page to come in. It is forgotten
    /// when its book is left.
    struct Waiting {
        Owner book;
        Callback start;
        /// A redraw of the page on show leaves nothing that the book asked for behind.
        bool leavesPage = true;

        bool stillWanted() const { return !book.gone(); }
    };

    /// Asked for from outside the change under way.
    bool mustWait() const { return ownSteps_ == 0 && changeUnderWay(); }
    /// A change that begins now is the reader's or the book's from its first step to its landing.
    void beginsNow(AskedBy by);
    /// A step is due: the page is coming in, a step's delay runs, or work of another kind holds it.
    bool stepUnderWay() const;
    /// The change under way, without those that wait behind it.
    bool busy() const;
    void waitForTurn(AskedBy by, Waiting change);
    void waitToShow(AskedBy by, ShowPageOptions options);
    void forgetChangesOfLeftBooks();
    std::optional<Waiting> nextInLine();
    /// The next change starts once the one under way has landed, and not inside whatever asked.
    void takeTurnsSoon();
    void takeTurns();
    /// Whatever the step asks of the pipeline belongs to the change that it is a step of.
    void runAsStep(const Callback& step);
    void endTransition();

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
    bool transitionInProgress_ = false;
    Timer endOfChange_;
    std::vector<Timer> changeSteps_;
    std::vector<std::weak_ptr<ChangeHold::State>> holds_;
    /// Steps of the change under way that met its page still coming in; they go before every change.
    std::deque<Waiting> retries_;
    std::deque<Waiting> readers_;
    std::optional<Waiting> books_;
    AskedBy underWay_ = AskedBy::Reader;
    Timer turns_;
    int ownSteps_ = 0;
    /// Counts the pages shown, so that a waiting redraw knows whether a newer page made it needless.
    std::uint64_t shows_ = 0;
    PreviewKind previewShownAs_;
    Lifetime lifetime_;
};

}  // namespace moon
