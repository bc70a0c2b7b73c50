#include "engine/pipeline.h"

#include <algorithm>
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

}  // namespace

void Pipeline::showPageNew(ShowPageOptions options) {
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
    const auto id = PageRef::from(request["id"]);
    if (id == PageRef(kFirstPage)) in_.progress.restart(Restart::FromBeginning);
    showPageNew({.id = id,
                 .previous_id = in_.book.currentPage,
                 .zr_transition = toArrival(request["transition"].orElse("rect").textForm()),
                 .noCalc = request["noCalc"].truthy()});
}

void Pipeline::goAway(Leaving kind) {
    if (view_ == Group()) return;
    endDraw();
    in_.ports.presentation.newGoAway(kind, view_);
}

bool Pipeline::canIShowPage() {
    return !std::exchange(cantShowPage_, true);
}

void Pipeline::continueChangeAfter(Milliseconds delay, Callback step) {
    std::erase_if(changeSteps_, [](const Timer& waiting) { return !waiting.pending(); });
    changeSteps_.push_back(in_.core.platform.timers.after(delay, in_.book.lifetime(), std::move(step)));
}

bool Pipeline::changeUnderWay() const {
    const auto waiting = [](const Timer& timer) { return timer.pending(); };
    return transitionInProgress || std::ranges::any_of(changeSteps_, waiting) ||
           std::ranges::any_of(retries_, waiting);
}

/// What every attempt does, also one that has to wait. Afterwards `options.id` is a plain page.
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

void Pipeline::retryLater(ShowPageOptions options) {
    std::erase_if(retries_, [](const Timer& retry) { return !retry.pending(); });
    if (retries_.size() >= kMostWaitingChanges) return;
    retries_.push_back(in_.core.platform.timers.after(
        kRetryDelay, in_.book.lifetime(), [this, options = std::move(options)] { showPageNew(options); }));
}

void Pipeline::beginChange() {
    Timers& timers = in_.core.platform.timers;
    transitionInProgress = true;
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
