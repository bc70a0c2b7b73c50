/*
 * Shows the main menu and leads from it to the book lists, the account forms and the exit
 * question. The menu and the forms share one group, `menuGroup`: a new arrival slides the former
 * one out, and a button's action slides its own group away before the next screen comes. Actions
 * that load a list or open an account form take the busy lock first and do nothing when it is
 * held. Showing the menu and resetting everything both free the lock whoever holds it, so a new
 * take has to come after them.
 */
#include "shell/main_menu.h"

#include <algorithm>

#include "authoring/leaving.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/display_utilities.h"
#include "core/ui/input_effects.h"
#include "economy/levels.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "online/catalogue/catalogue.h"
#include "online/server/reader_requests.h"
#include "shell/background.h"
#include "shell/busy_lock.h"
#include "shell/forms/form.h"
#include "shell/forms/forms.h"
#include "shell/menus/left_menu.h"

namespace moon {
namespace {

/// Whoever has reached the main menu is owed this level.
constexpr int kMemberLevel = 10;
// Also the life of the shield that holds taps back, so the two end together.
constexpr Milliseconds kSlideTime = 750ms;
constexpr Milliseconds kQuickSlideTime = 500ms;

/// A picture with its caption above it.
struct MenuButton {
    std::string_view img;
    std::string_view capt;
    /// The height of its centre, in hundredths of the screen.
    double y = 0;
    Callback func;
};

// The caption stands 3 above the picture's upper edge. For a picture centred at 14 and 17 high,
// that edge is at 5.5 and the caption at 2.5.
void drawMenuButton(Main& m, const Group& parent, const MenuButton& button) {
    const ScreenMetrics& screen = m.screen;
    const double height = (m.edition.WINDOWS_BUILD ? 19 : 17) * screen.shx;
    const Image picture = m.zr_interface.newImage(
        parent, button.img,
        {.x = screen.sw / 2, .y = button.y * screen.shx, .width = 75 * screen.swx, .height = height});
    click(m.timers, picture);
    picture.onTap(button.func);
    const Text caption = Text::create(parent, {.text = m.Rus(button.capt),
                                               .x = picture.x(),
                                               .y = picture.y() - height / 2 - 3 * screen.shx,
                                               .fontSize = screen.defaultFontSize});
    fitWidth(caption, screen.sw);
}

}  // namespace

MainMenuScreen::MainMenuScreen(Main& m) : m(m) {
    m.relayout.add(*this, Depth::Screen);
}

void MainMenuScreen::keep() {
    // A form that has replaced the menu makes the two groups differ, and then the menu is not
    // drawn over it.
    onShow_ = buttons_ && buttons_ == menuGroup;
}

void MainMenuScreen::bringBack() {
    if (!std::exchange(onShow_, false)) return;
    // Removed at once, or newMenuGroup would slide the menu out in its old layout.
    menuGroup.remove();
    // The menu on show is drawn anew, not left for the catalogue that it may have led to before.
    showMainMenu(MenuLeadOn::Nowhere);
}

// Draws the menu, or for a lite profile that leads on to the catalogue, clears the screen and
// opens the list. The back action is installed before that choice, so both ways have it.
void MainMenuScreen::showMainMenu(MenuLeadOn leadOn) {
    m.scene.dropKeyboardFocus();
    // Also on the way to the catalogue: the wait screen's way out then ends at the exit question, and
    // declining it brings this menu.
    m.back.memoryBackButtonFunction = [this] { askToExit(); };
    m.back.install(m.back.memoryBackButtonFunction);
    if (leadOn == MenuLeadOn::ToCatalogue && m.profile.liteVersion()) {
        // The reset frees the busy lock, and the list takes it a second later. In the other order
        // the list could find the lock held, or have its own take freed by the reset.
        m.timers.after(1s, [this] { resetAll(); });
        m.timers.after(2s, [this] { readOnlineBooksFunc(); });
        return;
    }
    m.side_menu.applyLayout(MenuLayout::ShowBestBooks);
    // Adds only what is missing: if the level starts at 500, someone with 480 gets 20 and someone
    // with 600 gets nothing.
    m.levels.addExp(std::max(0.0, *getExpFromLevel(kMemberLevel) - m.profile.experience()));
    leaveBook();
    m.stories.setNullOnBookIsFromVault();
    m.catalogue.refreshBooksGroup();
    drawButtons();
    // Frees the takes of those who led here without passing on a hold, such as logOutFunc.
    m.busy.lockOut();
}

void MainMenuScreen::leaveBook() {
    // The notice of a damaged save leads here straight from a page.
    if (m.pipeline.view() && !m.pipeline.draw().gone()) resetAll();
    // Reached by showMainMenu and by editBooksFunc, so the open book is closed both on return to
    // the menu and before the author's list.
    m.stories.closeBook();
    m.pipeline.lockAuthorCabinet = false;
    m.storage.saveData(book_key::last::storyName, "");
}

void MainMenuScreen::askToExit() {
    m.dialogs.showMessage(
        {.header = m.Rus("Выход из приложения"),
         .text = m.Rus("Вы уверены, что хотите выйти из приложения Лунные свитки?"),
         .answers = {{.text = m.Rus("Да"), .afterClose = [this] { m.system.requestExit(); }},
                     // The wait screen's way out asks this too, after the menu has gone for a list.
                     {.text = m.Rus("Нет"), .afterClose = [this] {
                          // Tested after the dialog has closed: if a menu, a list or a page is
                          // there, the reader stays on it.
                          if (nothingOnScreen()) showMainMenu(MenuLeadOn::Nowhere);
                      }}}});
}

bool MainMenuScreen::nothingOnScreen() const {
    // A list that came in while the question was open is a screen with a way on.
    return !menuGroup && !m.catalogue.booksGroup && !m.pipeline.view();
}

void MainMenuScreen::slideMenuOut() {
    // The member is emptied first and the old group is kept by the callback, so a group that takes
    // its place during the slide is not the one removed.
    const Group old = std::exchange(menuGroup, {});
    // The old group may still be sliding in, and that movement would compete with this one.
    m.transitions.cancel(old);
    m.transitions.to(
        old, {.time = kSlideTime, .x = -m.screen.real_sw, .easing = Easing::InOutQuad, .onComplete = [old] {
                  old.remove();
              }});
}

Group MainMenuScreen::newMenuGroup() {
    slideMenuOut();
    // Centres the column: with a real width of 120 and a column of 100, the group rests at x = 10.
    menuGroup = m.zr_interface.newGroup({.x = (m.screen.real_sw - m.screen.sw) / 2});
    m.transitions.from(menuGroup, {.time = kSlideTime, .x = m.screen.real_sw, .easing = Easing::InOutQuad});
    // Called once the group exists, because the shield goes into the same parent and has to lie in
    // front of it.
    holdTapsWhileSliding(menuGroup);
    return menuGroup;
}

void MainMenuScreen::holdTapsWhileSliding(const Group& arriving) {
    // In front of the group, and so of all that the form draws into it, and of the group that leaves.
    const Rect shield = Rect::create(
        arriving.parent(),
        {.width = m.screen.real_sw, .height = m.screen.sh, .anchor = anchor::kTopLeft, .alpha = 0});
    // The shield is invisible, yet has to receive taps; its empty handler then lets nothing
    // happen.
    shield.setHitTestable(true);
    shield.onTap([] {});
    m.timers.after(kSlideTime, shield, [shield] { shield.remove(); });
}

void MainMenuScreen::drawButtons() {
    const Group menu = newMenuGroup();
    // Lets `keep` tell this menu from a form that later fills `menuGroup`.
    buttons_ = menu;
    const bool desktop = m.edition.WINDOWS_BUILD;
    const bool loggedIn = m.account.loggedIn();
    // The actions hold the group they were drawn in, so a late tap slides away that group and not
    // whatever has replaced it.
    const Callback logIn = [this, menu] { logInFunc(menu); };
    const Callback write = [this, menu] { editBooksFunc(menu); };

    drawMenuButton(m, menu, {"polka.jpg", "Читать лучшие квесты", desktop ? 18.0 : 14.0, [this, menu] {
                                 readBestBooksFunc(menu);
                             }});
    if (!desktop)
        drawMenuButton(m, menu,
                       {"polka4.jpg", "Коллекционные карты", 36, [this, menu] { readCardsFunc(menu); }});
    drawMenuButton(m, menu, {"polka3.jpg", "Больше квестов онлайн", desktop ? 44.0 : 58.0, [this] {
                                 readOnlineBooksFunc2();
                             }});
    // On the desktop someone not logged in goes straight to the login form. Elsewhere
    // editBooksFunc finds that out itself and shows the window that offers login and registration.
    drawMenuButton(
        m, menu,
        {"polka2.jpg", "Писать свои квесты", desktop ? 70.0 : 80.0, desktop && !loggedIn ? logIn : write});

    const Form form(m, menu);
    // Only a logged-in user outside the desktop edition gets the logout button; the desktop
    // edition shows the login button in either case.
    if (loggedIn && !desktop) {
        form.button(m.Rus("Выйти из профиля"), 95, [this, menu] { logOutFunc(menu); });
    } else {
        form.button(m.Rus("Войти в аккаунт"), desktop ? 90 : 95, logIn);
    }
}

void MainMenuScreen::slideAway(const Group& leaving) {
    // Cleared only when the leaving group is still the current one. Once it is cleared, a form
    // that follows does not start a second, slower slide on the same group.
    if (leaving == menuGroup) menuGroup = {};
    m.transitions.cancel(leaving);
    m.transitions.to(leaving, {.time = kQuickSlideTime,
                               .x = -m.screen.sw,
                               .easing = Easing::InQuad,
                               .onComplete = [leaving] { leaving.remove(); }});
}

// Takes the lock before anything is changed, so a refused call leaves the menu as it was. The hold
// passes to the caller, who has to see that it is freed.
BusyHold MainMenuScreen::beginList(ListCommand list, const Group& leaving) {
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return {};
    m.catalogue.lastAllBooksCommand = list;
    slideAway(leaving);
    return hold;
}

void MainMenuScreen::readBestBooksFunc(const Group& leaving) {
    if (m.profile.liteVersion()) {
        // No lock is taken yet: beginList does so when the timer fires, and gives up if something
        // else holds it by then.
        m.timers.after(1500ms, [this] { readOnlineBooksFunc(); });
        return;
    }
    m.run.FIRSTLAUNCH = false;
    if (const BusyHold hold = beginList(ListCommand::BestOnly, leaving)) m.catalogue.showAllBooks(hold);
}

void MainMenuScreen::readCardsFunc(const Group& leaving) {
    if (beginList(ListCommand::BestOnly, leaving)) m.catalogue.showCards();
}

void MainMenuScreen::readOnlineBooksFunc() {
    if (const BusyHold hold = beginList(ListCommand::OnlineOnly, {})) m.catalogue.showAllBooks(hold);
}

// Opens the genre choice in the side menu. The main menu stays, and no lock is needed, as nothing
// is loaded here.
void MainMenuScreen::readOnlineBooksFunc2() {
    m.side_menu.applyLayout(MenuLayout::SelectGenreReader);
    m.side_menu.show();
}

void MainMenuScreen::readGenresBooksFunc() {
    // The last list command stays as it is and no group slides away, unlike in the actions that go
    // through beginList.
    if (const BusyHold hold = m.busy.isntLocked()) m.catalogue.showGenreBooks(hold);
}

void MainMenuScreen::readBoughtBooksFunc() {
    const BusyHold hold = beginList(ListCommand::OnlineOnly, {});
    if (!hold) return;
    m.book.canEdit = false;
    m.catalogue.showCollection();
    // showCollection is given no hold, so the take is freed here.
    m.busy.lockOut(hold);
}

void MainMenuScreen::editBooksFunc(const Group& leaving) {
    // Has to be tested before leaveBook, which clears the flag.
    if (m.pipeline.lockAuthorCabinet) return;
    leaveBook();
    if (!m.account.loggedIn()) {
        slideAway(leaving);
        m.forms.showAuthWindow();
        m.busy.lockOut();
    } else if (const BusyHold hold = beginList(ListCommand::MyBooks, leaving)) {
        m.catalogue.bestBooksVaultMode = false;
        m.book.bookIsFromVault = false;
        m.catalogue.showMyBooks(hold);
    }
}

void MainMenuScreen::logInFunc(const Group& leaving) {
    openAccountForm(AccountForm::Login, leaving, {});
}

void MainMenuScreen::logInAgain(const LoginAgain& again) {
    // The reset frees the lock of whatever was waiting; without it openAccountForm could be
    // refused its own take and show nothing.
    resetAll([this, again] { openAccountForm(AccountForm::Login, {}, again); });
}

void MainMenuScreen::registerFunc(const Group& leaving) {
    openAccountForm(AccountForm::Registration, leaving, {});
}

void MainMenuScreen::openAccountForm(AccountForm form, const Group& leaving, const LoginAgain& again) {
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    slideAway(leaving);
    m.forms.showLoginWindow(form, again);
    // Keeps the lock for the 500 ms in which the old group leaves, so that a second tap cannot
    // open the form twice. With no group to leave, the delay is zero.
    m.timers.after(leaving ? kQuickSlideTime : 0ms, [this, hold] { m.busy.lockOut(hold); });
}

void MainMenuScreen::logOutFunc(const Group& leaving) {
    // The hold need not be kept, because showMainMenu below frees the lock in any case.
    if (!m.busy.isntLocked()) return;
    // Forgotten before the menu is shown, since the menu's last button depends on the login.
    forgetAccount(m.core);
    m.storage.saveData(ReaderRequests::kTotalTimeInApp, 0);
    slideAway(leaving);
    showMainMenu();
}

void MainMenuScreen::resetAll(const Callback& then) {
    m.busy.lockOut();
    // Taken away without a slide, unlike in slideMenuOut.
    menuGroup.remove();
    m.catalogue.refreshBooksGroup();
    stopBookWork(m);
    m.pipeline.goAway();
    m.background.setBlack();
    // Runs last, on a cleared screen and with the lock free, so it may take the lock itself, as
    // logInAgain does.
    if (then) then();
}

}  // namespace moon
