// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/main_menu.h"

namespace moon {

// Takes the main menu's calls without drawing or changing anything. Control returns to the caller
// at once, the `leaving` groups are left as they are, and `resetAll` returns without calling
// `then`.
MainMenuScreen::MainMenuScreen(Main& m) : m(m) {}
void MainMenuScreen::showMainMenu() {}
void MainMenuScreen::readBestBooksFunc(const Group& leaving) {}
void MainMenuScreen::readCardsFunc(const Group& leaving) {}
void MainMenuScreen::readOnlineBooksFunc() {}
void MainMenuScreen::readOnlineBooksFunc2() {}
void MainMenuScreen::readGenresBooksFunc() {}
void MainMenuScreen::readBoughtBooksFunc() {}
void MainMenuScreen::editBooksFunc(const Group& leaving) {}
void MainMenuScreen::logInFunc(const Group& leaving) {}
void MainMenuScreen::logOutFunc(const Group& leaving) {}
void MainMenuScreen::resetAll(const Callback& then) {}

}  // namespace moon
