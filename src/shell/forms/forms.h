#pragma once

#include <string>

#include "shell/forms/form.h"

namespace moon {

struct Account;
struct Main;

enum class AccountForm { Login, Registration };

/// The full-screen forms. Each takes the place of the main menu, and all but the rename window go
/// back to it.
class Forms {
public:
    explicit Forms(Main& m) : m(m) {}

    /// For someone who wants to write and is not logged in.
    void showAuthWindow();
    void showLoginWindow(AccountForm form = AccountForm::Login);
    void restorePassword();

    /// Opens a book by its number.
    void showSearchWindow();
    /// Renames the open book, whose page has been taken away.
    void showRenameWindow();
    /// For every page that is drawn: the form on show, if any, slides away with its fields, which
    /// would else float over the page.
    void giveWayToPage();

    /// Draws the form on show again for new screen metrics, with what was typed into it. False when
    /// no form is on show.
    bool redraw();

private:
    /// A form in place of the main menu, which goes back to it.
    Form open(Callback drawAgain);
    /// A form in place of the main menu, which `drawAgain` draws once more.
    Form newForm(Callback drawAgain);
    void addMainMenuButton(const Form& form, double y);
    void alertError(std::string message);

    void logIn(const TextInput& email, const TextInput& password);
    void registerAccount(const Account& account);
    void refuseAccount(std::string reason);
    void requestPassword(const TextInput& email);

    void findBook(const TextInput& number);
    void rename(const std::string& name);

    Main& m;
    /// Let go of as soon as it starts to slide away.
    Group renameWindow_;
    /// The form drawn last, and how to draw it again.
    Group shown_;
    Callback drawAgain_;
};

}  // namespace moon
