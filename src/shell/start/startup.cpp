/*
 * Takes the app from its launch to the point where the first screen can be chosen. `init` restores
 * the install's seed, the profile and the open book, draws the labels and the wait screen, and
 * ends with `awaitHandOver`. After a short delay that step reads the password if there is an
 * account, and `handOver` then copies the shipped content and goes on to `routeFirstScreen`, on a
 * first launch by way of the quest choice unless the app is in single-book mode. The caption has
 * to be drawn in `init`, because the routes write to it.
 */
#include "shell/start/startup.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/server/connectivity.h"
#include "online/server/reader_requests.h"
#include "shell/busy_lock.h"
#include "shell/start/shipped_content.h"
#include "shell/start/start_screens.h"

namespace moon {
namespace {

constexpr Milliseconds kHandOverDelay = 250ms;
constexpr Milliseconds kLoadScreenStay = 200ms;
constexpr Milliseconds kLoadScreenFade = 250ms;
constexpr Milliseconds kConnectivityPeriod = 60s;

}  // namespace

// The saved "no" makes `restoreOpenBook` start this run in reading mode. The book itself is opened
// later, in `chooseRoute`.
void Startup::onNotification(BookId book) {
    notificationBookId_ = book;
    m.storage.saveData(book_key::last::canEdit, "no");
}

void Startup::init() {
    loadInstallSeed();
    if (m.run.FIRSTLAUNCH) prepareFirstLaunch();
    if (const auto book = m.edition.SINGLE_BOOK_NUMBER)
        m.profile.paidedBooks().set(std::to_string(*book), true);
    restoreOpenBook();
    m.profile.updateProfile();

    drawVersionLabel();
    drawLoadCaption();
    m.busy.createWaitScreen();
    if (m.run.FIRSTLAUNCH) createLoadScreen();

    m.timers.every(kConnectivityPeriod, [this] { m.connectivity.checkInternet(); });
    awaitHandOver();
}

// Zero stands for no seed: a value that is missing or not a number gives 0, while the drawn range
// starts at 1, so a saved seed is kept for good.
void Startup::loadInstallSeed() {
    constexpr std::string_view kKey = "onceFixedRandomSeed";
    onceFixedRandomSeed_ = Value(m.storage.loadData(kKey)).toInt().value_or(0);
    if (onceFixedRandomSeed_ != 0) return;
    onceFixedRandomSeed_ = Random().between(1, 10'000);
    m.storage.saveData(kKey, onceFixedRandomSeed_);
}

void Startup::prepareFirstLaunch() {
    m.storage.saveData("firstLaunch", m.clock.sinceEpoch().count());
    if (const auto book = m.edition.SINGLE_BOOK_NUMBER) {
        m.profile.cover.set(m.storage.loadDataFromVault(storyNameOf(*book) + book_key::cover));
    }
    // Without the preset book `routeFirstLaunch` can reach the shelf of best books, unless the
    // reader picks an offer on the quest choice screen, which sets the field again.
    if (m.core.CURRENT_LANGUAGE != "ru") m.run.DEFAULT_BOOK_FOR_QUESTS.reset();
}

void Startup::restoreOpenBook() {
    // Anything but "yes" means reading mode, a missing value included.
    m.book.canEdit = m.storage.loadData(book_key::last::canEdit) == "yes";
    if (m.book.canEdit) m.catalogue.lastAllBooksCommand = ListCommand::MyBooks;
    if (!m.edition.SINGLE_BOOK_MODE && !m.edition.EVACUATION) m.stories.reopenLastBook();
}

void Startup::drawVersionLabel() {
    // In the root and made last, so it stays above every layer and the wait screen.
    versionText_ = Text::create(m.scene.root(), {.text = "v." + std::to_string(CURRENT_VERSION) +
                                                         (m.edition.SINGLE_BOOK_MODE ? "s" : "t"),
                                                 .anchor = anchor::kBottomRight,
                                                 .fontSize = m.screen.defaultFontSize / 2,
                                                 .emboss = Emboss{}});
    placeVersionLabel();
}

void Startup::placeVersionLabel() const {
    // Very tall screens have rounded corners.
    const Size pixels = m.scene.pixelSize();
    // A screen of 1080 by 2400 pixels is more than twice as tall as it is wide and gets the inset;
    // one of 1080 by 1920 does not.
    const double inset = pixels.height > 2 * pixels.width ? 1.3 * m.screen.defaultFontSize : 0;
    versionText_.setPosition(m.screen.real_sw - inset, m.screen.sh);
}

void Startup::drawLoadCaption() {
    logText_ = Text::create(
        m.zr_interface.newGroupAboveLayers(),
        {.x = m.screen.centerX, .y = 95 * m.screen.shx, .fontSize = 0.75 * m.screen.defaultFontSize});
}

void Startup::showLoadCaption(RouteMark mark) {
    logText_.setText(std::to_string(static_cast<int>(mark)) + "%" + m.Rus(" загрузка"));
}

void Startup::clearLoadCaption() {
    logText_.setText("");
}

void Startup::createLoadScreen() {
    const ScreenMetrics& screen = m.screen;
    loadScreen_ = m.zr_interface.newGroupOnLayer(InterfaceKit::kTopLayer);
    Rect::create(loadScreen_,
                 {.width = screen.real_sw, .height = screen.sh, .anchor = anchor::kTopLeft, .fill = kBlack});
    Text::create(loadScreen_, {.text = m.Rus("Первый запуск. Пожалуйста, подождите..."),
                               .x = screen.centerX,
                               .y = screen.centerY,
                               .width = 0.8 * screen.sw,
                               .fontSize = screen.defaultFontSize,
                               .align = Align::Center});
}

void Startup::resetLoadScreen() {
    // The black screen stays for 200 ms and fades for 250 ms, so it is removed about 450 ms after
    // the hand-over and covers the start of the first route.
    m.transitions.to(loadScreen_,
                     {.time = kLoadScreenFade, .delay = kLoadScreenStay, .alpha = 0, .onComplete = [this] {
                          loadScreen_.remove();
                      }});
}

void Startup::awaitHandOver() {
    m.timers.after(kHandOverDelay, [this] {
        // The keychain may be slow or ask the user, so it is left alone when there is no account.
        if (!m.account.email) return handOver();
        // `handOver` runs from the callback, so the profile update in it comes after the password
        // is set. When no password is found, `pass` is left empty and the start goes on.
        m.platform.secrets->read(Account::kSecretName, {}, [this](std::optional<std::string> password) {
            m.account.pass = std::move(password);
            handOver();
        });
    });
}

void Startup::handOver() {
    m.profile.updateProfile();
    m.connectivity.checkInternet();
    // Has to come before the routes: `drawOffer` looks for the covers in the documents directory,
    // which this call fills.
    copyShippedContent(m.storage);
    resetLoadScreen();
    // Single-book mode leaves here, so it neither counts the time in the app nor shows the quest
    // choice.
    if (m.edition.SINGLE_BOOK_MODE) return routeFirstScreen();

    m.timers.every(1s, [this] { countTimeInApp(); });
    if (m.run.FIRSTLAUNCH) {
        m.startScreens.createQuestChoiceScreen([this] { routeFirstScreen(); });
    } else {
        routeFirstScreen();
    }
}

// Called once a second, so the stored total is in seconds. It starts from 0 when nothing is stored
// and goes on growing from run to run.
void Startup::countTimeInApp() {
    constexpr std::string_view kKey = ReaderRequests::kTotalTimeInApp;
    m.storage.saveData(kKey, m.storage.loadNumber(kKey).value_or(0) + 1);
}

}  // namespace moon
