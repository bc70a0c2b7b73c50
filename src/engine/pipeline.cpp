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

constexpr Milliseconds kRetryDelay = 300ms;
constexpr Milliseconds kLatchTime = 300ms;
constexpr Milliseconds kPreviewDelay = 300ms;
constexpr Milliseconds kLaunchMarkDelay = 350ms;
constexpr Milliseconds kChangeTime = 500ms;
constexpr Milliseconds kOldPageTime = 700ms;

/// Only a script that asks for pages in a loop has more changes than this waiting.
constexpr std::size_t kMostWaitingChanges = 64;

/// Counts a step as running until it returns, also when a script's error unwinds through it.
class StepRunning {
public:
    explicit StepRunning(int& running) : running_(++running) {}
    ~StepRunning() { --running_; }
    StepRunning(const StepRunning&) = delete;
    StepRunning& operator=(const StepRunning&) = delete;

private:
    int& running_;
};

bool anyPending(const std::vector<Timer>& timers) {
    return std::ranges::any_of(timers, [](const Timer& timer) { return timer.pending(); });
}

}  // namespace

struct ChangeHold::State {
    Pipeline& pipeline;
    Owner book;
    bool ended = false;

    bool holds() const { return !ended && !book.gone(); }
};

Callback ChangeHold::then(Callback step) const {
    return [state = state_, step = std::move(step)] { end(*state, step); };
}

void ChangeHold::end(State& state, const Callback& step) {
    state.ended = true;
    state.pipeline.runAsStep(step);
}

void Pipeline::showPageNew(ShowPageOptions options) {
    if (mustWait()) return waitToShow(std::move(options));
    prepare(options);
    if (transitionInProgress) return retryLater(std::move(options));
    beginChange();
    const Owner thisDraw = draw();

    OpenBook& book = in_.book;
    if (book.canEdit) options.zr_transition = Arrival::Instant;
    if (options.tab) book.tab = *options.tab;

    PageId page = options.id->page;
    in_.visits.newPageOperations(page, options.previous_id);
    chooseLayout(page);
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

void Pipeline::showPage(std::optional<PageRef> id, std::optional<PageRef> previousId, Arrival kind) {
    showPageNew({.id = id, .previous_id = previousId, .zr_transition = kind});
}

void Pipeline::userShowPage(const Value& request) {
    // A cover animation runs before the pages are loaded, and must not cost the reader their place.
    if (in_.book.loaded() == Loaded::Nothing) return;
    ShowPageOptions options{.id = PageRef::from(request["id"]),
                            .zr_transition = toArrival(request["transition"].orElse("rect").textForm()),
                            .noCalc = request["noCalc"].truthy()};
    // The restart is a part of the change, and would otherwise empty the history of the one under way.
    startChange([this, options = std::move(options)]() mutable {
        if (options.id == PageRef(kFirstPage)) in_.progress.restart(Restart::FromBeginning);
        options.previous_id = in_.book.currentPage;
        showPageNew(std::move(options));
    });
}

void Pipeline::goAway(Leaving kind) {
    if (view_ == Group()) return;
    endDraw();
    in_.ports.presentation.newGoAway(kind, view_);
}

bool Pipeline::canIShowPage() {
    return !std::exchange(cantShowPage_, true);
}

void Pipeline::startChange(Callback firstStep) {
    if (mustWait()) return waitForTurn(std::move(firstStep));
    runAsStep(firstStep);
}

void Pipeline::continueChangeAfter(Milliseconds delay, Callback step) {
    if (mustWait()) {
        return waitForTurn([this, delay, step = std::move(step)] { continueChangeAfter(delay, step); });
    }
    std::erase_if(changeSteps_, [](const Timer& waiting) { return !waiting.pending(); });
    changeSteps_.push_back(in_.core.platform.timers.after(
        delay, in_.book.lifetime(), [this, step = std::move(step)] { runAsStep(step); }));
}

ChangeHold Pipeline::holdChange() {
    std::erase_if(holds_, [](const std::weak_ptr<ChangeHold::State>& hold) { return hold.expired(); });
    auto state = std::make_shared<ChangeHold::State>(
        ChangeHold::State{.pipeline = *this, .book = in_.book.lifetime()});
    holds_.push_back(state);
    return ChangeHold(std::move(state));
}

bool Pipeline::changeUnderWay() const {
    return busy() || std::ranges::any_of(waiting_, &Waiting::stillWanted);
}

bool Pipeline::busy() const {
    const auto holds = [](const std::weak_ptr<ChangeHold::State>& hold) {
        const auto state = hold.lock();
        return state && state->holds();
    };
    return transitionInProgress || anyPending(changeSteps_) || anyPending(retries_) ||
           std::ranges::any_of(holds_, holds);
}

void Pipeline::waitForTurn(Callback start) {
    std::erase_if(waiting_, std::not_fn(&Waiting::stillWanted));
    if (waiting_.size() >= kMostWaitingChanges) return;
    waiting_.push_back({.book = in_.book.lifetime(), .start = std::move(start)});
    if (!turns_.pending())
        turns_ = in_.core.platform.timers.every(kRetryDelay, lifetime_, [this] { takeTurns(); });
}

void Pipeline::waitToShow(ShowPageOptions options) {
    const PageRef asked = options.id.value_or(kFirstPage);
    const bool sameThread =
        (!asked.tab || *asked.tab == in_.book.tab) && (!options.tab || *options.tab == in_.book.tab);
    const bool redraw = sameThread && in_.book.currentPage == (asked.page == 0 ? kFirstPage : asked.page);
    waitForTurn([this, redraw, shownBefore = shows_, options = std::move(options)] {
        // The page that came in meanwhile was drawn anew, and drawing the old one again would take the
        // reader back to it.
        if (redraw && shows_ != shownBefore) return;
        showPageNew(options);
    });
}

void Pipeline::takeTurns() {
    std::erase_if(waiting_, std::not_fn(&Waiting::stillWanted));
    while (!waiting_.empty() && !busy()) {
        const Callback start = std::move(waiting_.front().start);
        waiting_.pop_front();
        runAsStep(start);
    }
    if (waiting_.empty()) turns_.cancel();
}

void Pipeline::runAsStep(const Callback& step) {
    const StepRunning running(ownSteps_);
    if (step) step();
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

/// A step of the change under way that meets a page still coming in goes before every change that waits.
void Pipeline::retryLater(ShowPageOptions options) {
    std::erase_if(retries_, [](const Timer& retry) { return !retry.pending(); });
    if (retries_.size() >= kMostWaitingChanges) return;
    retries_.push_back(in_.core.platform.timers.after(
        kRetryDelay, in_.book.lifetime(),
        [this, options = std::move(options)] { runAsStep([&] { showPageNew(options); }); }));
}

void Pipeline::beginChange() {
    Timers& timers = in_.core.platform.timers;
    transitionInProgress = true;
    ++shows_;
    lockAuthorCabinet = false;
    draw_ = std::make_shared<char>();
    in_.core.platform.scene.dropKeyboardFocus();

    timers.after(kLatchTime, lifetime_, [this] { nowAllCanShowPage(); });
    timers.after(kChangeTime, lifetime_, [this] { canMakeNewArray = true; });
    // After an arrival that ended early, the previous change's timer would cut this change short.
    endOfChange_.cancel();
    endOfChange_ = timers.after(kChangeTime, lifetime_, [this] { transitionInProgress = false; });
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
