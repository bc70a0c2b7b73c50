#include "engine/pipeline.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/core.h"
#include "engine/downloads.h"
#include "engine/history.h"
#include "engine/progress.h"
#include "engine/variables.h"
#include "engine/visits.h"

namespace moon {
namespace {

constexpr Milliseconds kLatchTime = 300ms;
constexpr Milliseconds kPreviewDelay = 300ms;
constexpr Milliseconds kLaunchMarkDelay = 350ms;
constexpr Milliseconds kChangeTime = 500ms;
constexpr Milliseconds kOldPageTime = 700ms;
/// The shortest wait there is: the next turn is taken after whatever has asked for it.
constexpr Milliseconds kNextTurn = 1ms;

/// Counts a step as running until it returns, also when a script's error unwinds through it, and
/// then calls `afterwards`, so that what waits gets its turn whichever way the step ended.
class StepRunning {
public:
    StepRunning(int& running, Callback afterwards)
        : running_(++running), afterwards_(std::move(afterwards)) {}
    ~StepRunning() {
        --running_;
        afterwards_();
    }
    StepRunning(const StepRunning&) = delete;
    StepRunning& operator=(const StepRunning&) = delete;

private:
    int& running_;
    Callback afterwards_;
};

bool anyPending(const std::vector<Timer>& timers) {
    return std::ranges::any_of(timers, [](const Timer& timer) { return timer.pending(); });
}

}  // namespace

struct ChangeHold::State {
    Pipeline& pipeline;
    Owner pipelineAlive;
    Owner book;
    bool ended = false;

    State(Pipeline& pipeline, Owner pipelineAlive, Owner book)
        : pipeline(pipeline), pipelineAlive(std::move(pipelineAlive)), book(std::move(book)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (!ended) dropped(*this);
    }

    bool holds() const { return !ended && !book.gone(); }
};

Callback ChangeHold::then(Callback step) const {
    return [state = state_, step = std::move(step)] { end(*state, step); };
}

void ChangeHold::end(State& state, const Callback& step) {
    state.ended = true;
    state.pipeline.runAsStep(step);
}

void ChangeHold::dropped(const State& state) {
    if (!state.pipelineAlive.gone()) state.pipeline.takeTurnsSoon();
}

void Pipeline::showPageNew(AskedBy by, ShowPageOptions options) {
    if (mustWait()) return waitToShow(by, std::move(options));
    beginsNow(by);
    prepare(options);
    if (transitionInProgress_) return retryLater(std::move(options));
    beginChange();
    const Owner thisDraw = draw();

    OpenBook& book = in_.book;
    if (book.canEdit) options.zr_transition = Arrival::Instant;
    if (options.tab) book.tab = *options.tab;

    PageId page = options.id->page;
    // A book that shows its page again and again would otherwise close the side menu on the reader
    // each time, before they could take one of its rows.
    const bool bookShowsItsPageAgain = underWay_ == AskedBy::Book && book.id == page;
    in_.visits.newPageOperations(page, options.previous_id);
    if (!bookShowsItsPageAgain) chooseLayout(page);
    if (!book.canEdit && page == kFirstPage && in_.history.worthContinuing()) options.noCalc = true;

    const bool noPage = !book.pages().has(page);
    if (noPage) {
        reportMissingPage(page);
        book.currentPage = page = kFirstPage;
    }

    const std::optional<Point> scroll = replaceView(options, page);
    Customisation customs = getCustomisationOfOpenedBook(page, book.pages(), in_.variables, in_.conditions);
    setBackground(customs);
    book.id = page;
    drawAndBringIn({.options = options,
                    .draw = thisDraw,
                    .customs = std::move(customs),
                    .scroll = scroll,
                    .instant_transition = options.zr_transition == Arrival::Instant,
                    .noPage = noPage && !options.isDemoPage});
}

void Pipeline::showPage(AskedBy by, std::optional<PageRef> id, std::optional<PageRef> previousId,
                        Arrival kind) {
    showPageNew(by, {.id = id, .previous_id = previousId, .zr_transition = kind});
}

void Pipeline::userShowPage(const Value& request) {
    // A cover animation runs before the pages are loaded, and must not cost the reader their place.
    if (in_.book.loaded() == Loaded::Nothing) return;
    ShowPageOptions options{.id = PageRef::from(request["id"]),
                            .zr_transition = toArrival(request["transition"].orElse("rect").textForm()),
                            .noCalc = request["noCalc"].truthy()};
    // The restart is a part of the change, and would otherwise empty the history of the one under way.
    waitForTurn(AskedBy::Book,
                {.book = in_.book.lifetime(), .start = [this, options = std::move(options)]() mutable {
                     if (options.id == PageRef(kFirstPage)) in_.progress.restart(Restart::FromBeginning);
                     options.previous_id = in_.book.currentPage;
                     showPageNew(AskedBy::Book, std::move(options));
                 }});
}

void Pipeline::goAway(Leaving kind) {
    if (view_ == Group()) return;
    endDraw();
    in_.ports.presentation.newGoAway(kind, view_);
}

void Pipeline::dropBooksChanges() {
    books_.reset();
}

bool Pipeline::canIShowPage() {
    return !std::exchange(cantShowPage_, true);
}

void Pipeline::startChange(AskedBy by, Callback firstStep) {
    if (mustWait()) return waitForTurn(by, {.book = in_.book.lifetime(), .start = std::move(firstStep)});
    beginsNow(by);
    runAsStep(firstStep);
}

void Pipeline::continueChangeAfter(AskedBy by, Milliseconds delay, Callback step) {
    if (mustWait()) {
        return waitForTurn(by,
                           {.book = in_.book.lifetime(), .start = [this, by, delay, step = std::move(step)] {
                                continueChangeAfter(by, delay, step);
                            }});
    }
    beginsNow(by);
    std::erase_if(changeSteps_, [](const Timer& waiting) { return !waiting.pending(); });
    changeSteps_.push_back(in_.core.platform.timers.after(
        delay, in_.book.lifetime(), [this, step = std::move(step)] { runAsStep(step); }));
}

ChangeHold Pipeline::holdChange() {
    std::erase_if(holds_, [](const std::weak_ptr<ChangeHold::State>& hold) { return hold.expired(); });
    auto state = std::make_shared<ChangeHold::State>(*this, lifetime_, in_.book.lifetime());
    holds_.push_back(state);
    return ChangeHold(std::move(state));
}

bool Pipeline::changeUnderWay() const {
    return busy() || std::ranges::any_of(readers_, &Waiting::stillWanted) ||
           (books_ && books_->stillWanted());
}

bool Pipeline::readersChangeUnderWay() const {
    return (busy() && underWay_ == AskedBy::Reader) || std::ranges::any_of(readers_, &Waiting::stillWanted);
}

void Pipeline::arrived(const Group& page) {
    if (view_ == page) endTransition();
}

void Pipeline::beginsNow(AskedBy by) {
    // A step of the change under way belongs to that change, whoever it was asked by.
    if (ownSteps_ == 0) underWay_ = by;
}

bool Pipeline::stepUnderWay() const {
    const auto holds = [](const std::weak_ptr<ChangeHold::State>& hold) {
        const auto state = hold.lock();
        return state && state->holds();
    };
    return transitionInProgress_ || anyPending(changeSteps_) || std::ranges::any_of(holds_, holds);
}

bool Pipeline::busy() const {
    return stepUnderWay() || std::ranges::any_of(retries_, &Waiting::stillWanted);
}

void Pipeline::waitForTurn(AskedBy by, Waiting change) {
    forgetChangesOfLeftBooks();
    if (by == AskedBy::Reader) {
        readers_.push_back(std::move(change));
    } else if (change.leavesPage || !books_) {
        // The latest of the book's wishes wins. A redraw is needless while a change to a page waits.
        books_ = std::move(change);
    }
    takeTurnsSoon();
}

void Pipeline::waitToShow(AskedBy by, ShowPageOptions options) {
    const PageRef asked = options.id.value_or(kFirstPage);
    const bool sameThread =
        (!asked.tab || *asked.tab == in_.book.tab) && (!options.tab || *options.tab == in_.book.tab);
    const bool redraw = sameThread && in_.book.currentPage == (asked.page == 0 ? kFirstPage : asked.page);
    waitForTurn(by, {.book = in_.book.lifetime(),
                     .start =
                         [this, by, redraw, shownBefore = shows_, options = std::move(options)] {
                             // The page that came in meanwhile was drawn anew, and drawing the old one
                             // again would take the reader back to it.
                             if (redraw && shows_ != shownBefore) return;
                             showPageNew(by, options);
                         },
                     .leavesPage = !redraw});
}

void Pipeline::forgetChangesOfLeftBooks() {
    std::erase_if(retries_, std::not_fn(&Waiting::stillWanted));
    std::erase_if(readers_, std::not_fn(&Waiting::stillWanted));
    if (books_ && !books_->stillWanted()) books_.reset();
}

std::optional<Pipeline::Waiting> Pipeline::nextInLine() {
    std::optional<Waiting> next;
    if (!readers_.empty()) {
        next = std::move(readers_.front());
        readers_.pop_front();
        underWay_ = AskedBy::Reader;
        // What the book asked for on the page that the reader leaves would take them back.
        if (next->leavesPage) books_.reset();
    } else if (books_) {
        next = std::exchange(books_, std::nullopt);
        underWay_ = AskedBy::Book;
    }
    return next;
}

void Pipeline::takeTurnsSoon() {
    if (turns_.pending() || ownSteps_ > 0 || !changeUnderWay()) return;
    turns_ = in_.core.platform.timers.after(kNextTurn, lifetime_, [this] { takeTurns(); });
}

void Pipeline::takeTurns() {
    forgetChangesOfLeftBooks();
    while (!stepUnderWay()) {
        std::optional<Waiting> next;
        if (!retries_.empty()) {
            next = std::move(retries_.front());
            retries_.pop_front();
        } else {
            next = nextInLine();
        }
        if (!next) return;
        runAsStep(next->start);
    }
}

void Pipeline::runAsStep(const Callback& step) {
    const StepRunning running(ownSteps_, [this] { takeTurnsSoon(); });
    if (step) step();
}

void Pipeline::endTransition() {
    transitionInProgress_ = false;
    takeTurnsSoon();
}

/// What every attempt does, also one that meets a page still coming in. Afterwards `options.id` is a
/// plain page.
void Pipeline::prepare(ShowPageOptions& options) {
    OpenBook& book = in_.book;
    in_.downloads.queueImageLoader.reset();
    in_.ports.presentation.clearAnswerObjs();
    if (book.bookId() && !in_.core.profile.isOwnBook(*book.bookId())) book.canEdit = false;

    const PageRef asked = options.id.value_or(kFirstPage);
    if (asked.tab) book.tab = *asked.tab;
    options.id = asked.page == 0 ? kFirstPage : asked.page;
    options.previous_id = options.previous_id ? PageRef(options.previous_id->page) : in_.history.top();

    in_.variables.setGlobal(sysvar::menuOpened, 0);
    in_.variables.setGlobal(sysvar::userInQuest, options.id->page == kFirstPage ? 0 : 1);
    in_.variables.setGlobal(sysvar::disableMusicSetting, in_.core.profile.disableMusic() ? 1 : 0);
    keepPreviewAsShown(options);
    book.isDemoPage = options.isDemoPage || options.isNewDemoPage;
}

void Pipeline::keepPreviewAsShown(ShowPageOptions& options) {
    if (in_.book.loaded() != Loaded::Preview) {
        previewShownAs_ = {};
    } else if (options.isDemoPage || options.isNewDemoPage) {
        previewShownAs_ = {.isDemoPage = options.isDemoPage, .isNewDemoPage = options.isNewDemoPage};
    } else {
        // Drawn again for a new text size or night mode: its answers are still not the book's.
        options.isDemoPage = previewShownAs_.isDemoPage;
        options.isNewDemoPage = previewShownAs_.isNewDemoPage;
    }
}

/// A step of the change under way that meets a page still coming in goes on when it has come in,
/// before every change that waits.
void Pipeline::retryLater(ShowPageOptions options) {
    retries_.push_back(
        {.book = in_.book.lifetime(),
         .start = [this, by = underWay_, options = std::move(options)] { showPageNew(by, options); }});
}

void Pipeline::beginChange() {
    Timers& timers = in_.core.platform.timers;
    transitionInProgress_ = true;
    ++shows_;
    lockAuthorCabinet = false;
    draw_ = std::make_shared<char>();
    in_.core.platform.scene.dropKeyboardFocus();

    timers.after(kLatchTime, lifetime_, [this] { nowAllCanShowPage(); });
    timers.after(kChangeTime, lifetime_, [this] { canMakeNewArray = true; });
    // After an arrival that ended early, the previous change's timer would cut this change short.
    endOfChange_.cancel();
    endOfChange_ = timers.after(kChangeTime, lifetime_, [this] { endTransition(); });
}

void Pipeline::chooseLayout(PageId page) {
    PageMenu layout = page == kFirstPage ? PageMenu::FirstPage : PageMenu::SomePage;
    if (in_.core.run.FIRSTLAUNCH) layout = PageMenu::FirstPageFirstLaunch;
    if (in_.book.canEdit) layout = PageMenu::SomePageEditMode;
    in_.ports.sideMenus.applyLayout(layout);
}

void Pipeline::reportMissingPage(PageId page) {
    Translator& Rus = in_.core.Rus;
    const auto reload = [&shell = in_.ports.shell, book = in_.book.bookId()] {
        if (book) shell.loadExactQuestWithoutInfo(*book);
    };
    in_.core.dialogs.showMessage({
        .header = Rus("Упс! Не удалось открыть квест"),
        .text = Rus("Страницы №") + std::to_string(page) + Rus(" не существует.\nХотите попробовать снова?"),
        .answers = {{.text = Rus("Да"), .afterClose = reload}, {.text = Rus("Нет")}},
    });
}

/// Gives the scroll position that the new page takes over.
std::optional<Point> Pipeline::replaceView(const ShowPageOptions& options, PageId page) {
    const Group old = std::exchange(view_, in_.core.zr_interface.newGroup());
    if (!old) return std::nullopt;
    if (options.zr_transition != Arrival::Instant) {
        in_.core.platform.timers.after(kOldPageTime, old, [old] { old.remove(); });
        return std::nullopt;
    }

    const bool samePage = options.previous_id && options.previous_id->page == page;
    Point scroll = options.isSave || samePage ? in_.ports.presentation.scrollPosition() : Point{1, 1};
    if (!in_.book.canEdit && page != kFirstPage && in_.variables.isOn(sysvar::noScroll)) scroll = {0, 0};
    old.remove();
    return scroll;
}

void Pipeline::setBackground(const Customisation& customs) {
    const std::string theme = in_.variables.global(sysvar::theme).asText().value_or("");
    const auto link = theme.ends_with(".jpg") || theme.ends_with(".png") ? theme : customs.bgImg;
    if (link) in_.ports.shell.setBlack(*link, in_.downloads.contentDirectory());
}

void Pipeline::drawAndBringIn(const PageDrawArgs& args) {
    port::Presentation& presentation = in_.ports.presentation;
    Timers& timers = in_.core.platform.timers;

    presentation.drawPodlojka(view_);
    if (args.options.isDemoPage) {
        timers.after(kPreviewDelay, args.draw, [&presentation, args] { presentation.drawPageFunc(args); });
    } else if (!presentation.drawPageFunc(args)) {
        return;
    }
    presentation.transition(args.options.zr_transition, view_);

    timers.after(kLaunchMarkDelay, lifetime_, [&storage = in_.core.storage] {
        if (storage.loadData(book_key::last::lastLaunch) != "1")
            storage.saveData(book_key::last::lastLaunch, 1);
    });
}

}  // namespace moon
