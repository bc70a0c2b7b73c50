#pragma once

#include <optional>
#include <string>

#include "core/book_id.h"
#include "core/ui/relayout.h"
#include "core/ui/typed_inputs.h"
#include "shell/forms/form.h"

namespace moon {

struct Account;
struct Main;

enum class AccountForm { Login, Registration };

/// A login that the server asked for when it refused the stored account.
struct LoginAgain {
    /// Offered in the e-mail field.
    std::string email;
    /// The author's book that was open, which the login leads back to.
    std::optional<BookId> book;
};

/// The full-screen forms. Each takes the place of the main menu, and all but the rename window go
/// back to it.
class Forms final : public Keeper {
public:
    explicit Forms(Main& m);

    /// For someone who wants to write and is not logged in.
    void showAuthWindow();
    void showLoginWindow(AccountForm form = AccountForm::Login, const LoginAgain& again = {});
    void restorePassword();

    /// Opens a book by its number.
    void showSearchWindow();
    /// Renames the open book, whose page has been taken away.
    void showRenameWindow();
    /// For whatever brings a page back: the side menu can do so behind the window's back.
    void closeRenameWindow();

    /// The form on show is drawn again, with what was typed into it.
    void keep() override;
    void bringBack() override;

private:
    /// A form in place of the main menu, which goes back to it.
    Form open(Callback drawAgain);
    /// A form in place of the main menu, which `drawAgain` draws once more.
    Form newForm(Callback drawAgain);
    void addMainMenuButton(const Form& form, double y);
    void alertError(std::string message);

    void logIn(const TextInput& email, const TextInput& password, const LoginAgain& again);
    void returnToBook(BookId book);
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
    /// What a relayout found in the form on show.
    std::optional<TypedInputs> kept_;
};

}  // namespace moon
