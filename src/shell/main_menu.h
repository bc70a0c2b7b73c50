#pragma once

#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// The main menu and the actions that its buttons and the side menu share.
class MainMenuScreen {
public:
    explicit MainMenuScreen(Main& m);

    void showMainMenu();

    // Each action slides the given group away, when there is one.
    void readBestBooksFunc(const Group& leaving = {});
    void readCardsFunc(const Group& leaving = {});
    void readOnlineBooksFunc();
    void readOnlineBooksFunc2();
    void readGenresBooksFunc();
    void readBoughtBooksFunc();
    void editBooksFunc(const Group& leaving = {});
    void logInFunc(const Group& leaving = {});
    void logOutFunc(const Group& leaving = {});

    /// Clears whatever screen is shown, then calls `then`.
    void resetAll(const Callback& then = {});

    /// The main menu or the full-screen form on show.
    Group menuGroup;

private:
    Main& m;
};

}  // namespace moon
