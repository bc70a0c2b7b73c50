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
    /// For whatever brings a page back: the side menu can do so behind the window's back.
    void closeRenameWindow();

private:
    Form open();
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
};

}  // namespace moon
