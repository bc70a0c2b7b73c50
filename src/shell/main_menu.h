#pragma once

#include "core/busy_hold.h"
#include "core/ui/relayout.h"
#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

enum class AccountForm;
enum class ListCommand;
struct LoginAgain;
struct Main;

/// Whether a reader of a catalogue other than the Russian one is sent on to that catalogue.
enum class MenuLeadOn { ToCatalogue, Nowhere };

/// The main menu and the actions that its buttons and the side menu share.
class MainMenuScreen final : public Keeper {
public:
    explicit MainMenuScreen(Main& m);

    /// The menu on show is drawn anew, and leads nowhere else.
    void keep() override;
    void bringBack() override;

    /// Closes the book. A reader whose catalogue is not the Russian one gets that catalogue instead,
    /// unless `leadOn` says otherwise: once that catalogue has failed, the menu stays until the reader acts.
    void showMainMenu(MenuLeadOn leadOn = MenuLeadOn::ToCatalogue);

    // Each action slides the given group away, when there is one.
    void readBestBooksFunc(const Group& leaving = {});
    void readCardsFunc(const Group& leaving = {});
    void readOnlineBooksFunc();
    void readOnlineBooksFunc2();
    void readGenresBooksFunc();
    void readBoughtBooksFunc();
    void editBooksFunc(const Group& leaving = {});
    void logInFunc(const Group& leaving = {});
    /// The login for an account that the server refused, in place of whatever is on show.
    void logInAgain(const LoginAgain& again);
    void registerFunc(const Group& leaving = {});
    void logOutFunc(const Group& leaving = {});

    /// Clears whatever screen is shown, then calls `then`.
    void resetAll(const Callback& then = {});

    /// Slides the menu or form on show away, and a new, empty one in. It is as wide as the layout column.
    Group newMenuGroup();
    void slideMenuOut();

    /// The main menu or the full-screen form on show.
    Group menuGroup;

private:
    void leaveBook();
    void drawButtons();
    void askToExit();
    bool nothingOnScreen() const;
    /// Takes the busy lock for a list, and gives its take; none when it is held already.
    BusyHold beginList(ListCommand list, const Group& leaving);
    void openAccountForm(AccountForm form, const Group& leaving, const LoginAgain& again);
    void slideAway(const Group& leaving);
    /// Neither the group that slides in nor the one that it replaces takes a tap until the slide
    /// has ended, so that one click opens one form.
    void holdTapsWhileSliding(const Group& arriving);

    Main& m;
    /// The menu that `drawButtons` drew last; `menuGroup` may hold a form in its place.
    Group buttons_;
    bool onShow_ = false;
};

}  // namespace moon
