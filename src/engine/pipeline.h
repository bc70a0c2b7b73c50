#pragma once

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

/// Every page of a book is shown through here. It keeps page changes apart, records the visit,
/// makes the page's group and hands it to the presentation.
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

    /// While another page change runs, the call is repeated until its turn comes or the book is left.
    /// A page that does not exist gives a dialog and page 1.
    void showPageNew(ShowPageOptions options);
    void showPage(std::optional<PageRef> id, std::optional<PageRef> previousId = {},
                  Arrival kind = Arrival::Standard);
    /// A script's page change, from its record of `id`, `transition` and `noCalc`. Page 1 restarts
    /// the book.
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

    /// Takes the next step of a page change that has begun once the delay is over, unless the book
    /// has been left. Until then the change counts as under way.
    void continueChangeAfter(Milliseconds delay, Callback step);
    /// A page change runs, waits for its page or for its turn. The back key waits for it: a page shown
    /// in between would be left for the change's own page, with the variables of neither.
    bool changeUnderWay() const;

    /// A page change is running: taps and the back key are ignored. An arrival may clear it early.
    bool transitionInProgress = false;
    /// An `update` that changes which answers are offered may show the page again, and clears this.
    bool canMakeNewArray = false;
    /// Set by a control that will change the page later; the author's book list does not open until
    /// a page has been shown.
    bool lockAuthorCabinet = false;

private:
    struct PreviewKind {
        bool isDemoPage = false;
        bool isNewDemoPage = false;
    };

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
    PreviewKind previewShownAs_;
    Lifetime lifetime_;
};

}  // namespace moon
