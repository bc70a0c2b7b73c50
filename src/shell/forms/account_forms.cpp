/*
 * Draws the login, registration and password forms and carries their requests to the server. Login
 * and registration take the busy lock first and hand the hold to the request; from there the hold
 * is freed by a refusal, by the main menu or by the loading of a book. An accepted account is
 * remembered before the next screen is shown, and a refused one is forgotten. Password recovery
 * takes no lock here and leaves its form open while it waits.
 */
#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "online/server/server_client.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/main_menu.h"

// The half of `Forms` that is about the account.
namespace moon {

void Forms::showAuthWindow() {
    const Form form = open([this] { showAuthWindow(); });
    const Group& window = form.group();
    const Callback leave = [this] {
        // The hold is not kept, because showMainMenu frees the lock whoever holds it. The take
        // only keeps a second tap from starting the same move again.
        if (m.busy.isntLocked()) m.mainMenu.showMainMenu();
    };
    // Replaces the back action that `open` has just installed, so that the back button passes
    // through the lock as the form's own button does.
    m.back.install(leave);
    form.button(m.Rus("Главное меню"), 10, leave);
    form.button(m.Rus("Войти как писатель"), 75, [this, window] { m.mainMenu.logInFunc(window); });
    form.button(m.Rus("Зарегистрировать писателя"), 90, [this, window] { m.mainMenu.registerFunc(window); });
}

void Forms::showLoginWindow(AccountForm kind, const LoginAgain& again) {
    // `again` is captured by value: the reference may be to the default argument, which is gone
    // once the call returns, while a relayout can draw the form much later.
    const Form form = open([this, kind, again] { showLoginWindow(kind, again); });
    const TextInput email =
        form.field(m.Rus("Введите email"), 12, {.text = again.email, .type = InputType::Email});
    const TextInput password = form.passwordField(m.Rus("Введите пароль"), 29);
    // Enter leads from field to field. On registration it goes from email to password to nickname
    // and then sends; on login the password field sends.
    onSubmit(email, [password] { password.focus(); });
    addMainMenuButton(form, 77.5);

    if (kind == AccountForm::Registration) {
        const TextInput nickname = form.field(m.Rus("Введите псевдоним"), 46);
        // The nickname is sent as typed, blanks included, while email and password lose theirs.
        const Callback send = [=, this] {
            registerAccount(
                {.email = cleanText(email), .username = nickname.text(), .pass = cleanText(password)});
        };
        onSubmit(password, [nickname] { nickname.focus(); });
        onSubmit(nickname, send);
        form.button(m.Rus("Зарегистрироваться"), 65, send);
        return;
    }

    const Callback send = [=, this] { logIn(email, password, again); };
    onSubmit(password, send);
    form.button(m.Rus("Войти"), 47, send);
    if (m.edition.WINDOWS_BUILD) {
        form.label(m.Rus("Зарегистрироваться можно \nв приложении \"Лунные Свитки\" на Google Play"), 54.75,
                   0.55);
    }
    form.button(m.Rus("Регистрация"), 62.5, [this] { showLoginWindow(AccountForm::Registration); });
    form.button(m.Rus("Забыли пароль?"), 92.5, [this] { restorePassword(); });
}

// Sends the pair under a hold of the busy lock and goes on only when the answer is Accepted. Both
// ways of failing show the same message, so it is built once before either.
void Forms::logIn(const TextInput& email, const TextInput& password, const LoginAgain& again) {
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    const std::string wrongPair = m.Rus("Неверный email или пароль.");
    // An email of fewer than two characters never reaches the server. The lock is already taken
    // here, so the refusal has to be given the hold to free it.
    if (email.text().size() < 2) return refuseAccount(wrongPair, hold);

    const Account account{.email = cleanText(email), .pass = cleanText(password)};
    m.server.accounts.tryToLogin(*account.email, *account.pass, hold,
                                 [=, this](AccountAnswer answer, const Table& profile) {
                                     if (answer == AccountAnswer::Refused) refuseAccount(wrongPair, hold);
                                     if (answer != AccountAnswer::Accepted) return;
                                     Account known = account;
                                     // The login form asks for no nickname, so the name comes from
                                     // the profile that the server sent.
                                     known.username = profile["username"].asText();
                                     rememberAccount(m.core, std::move(known));
                                     // Without a profile in the answer, the present one stays.
                                     if (profile) m.profile.replace(profile);
                                     // Neither branch frees the hold here: showMainMenu frees the
                                     // lock itself, and returnToBook leaves that to what it opens.
                                     again.book ? returnToBook(*again.book) : m.mainMenu.showMainMenu();
                                 });
}

void Forms::returnToBook(BookId book) {
    // The profile that the login brought may not list the book yet, and it may have gone elsewhere.
    m.server.lists.loadMyBooks([this, book](const std::optional<CatalogueAnswer>& list) {
        // A book that is not the author's own is not opened for editing; the list just loaded is
        // shown instead.
        if (!m.profile.isOwnBook(book)) return m.catalogue.showBooks(list);
        m.mainMenu.slideMenuOut();
        m.book.canEdit = true;
        // Its loading releases the busy lock.
        m.launcher.reopen(book);
    });
}

// Email, password and username are dereferenced unchecked, so the caller has to fill all three, as
// the registration form does.
void Forms::registerAccount(const Account& account) {
    const BusyHold hold = m.busy.isntLocked();
    if (!hold) return;
    m.server.accounts.tryToRegister(*account.email, *account.pass, *account.username, hold,
                                    [=, this](AccountAnswer answer) {
                                        if (answer == AccountAnswer::Refused)
                                            refuseAccount(m.Rus("Такой email уже зарегистрирован."), hold);
                                        if (answer != AccountAnswer::Accepted) return;
                                        // Remembered before the menu is drawn, since the menu
                                        // picks its buttons by whether someone is logged in.
                                        rememberAccount(m.core, account);
                                        m.mainMenu.showMainMenu();
                                        m.profile.updateProfile();
                                    });
}

// Serves both the check before sending and the server's refusal. Besides showing the reason and
// freeing the hold, it drops the stored account.
void Forms::refuseAccount(std::string reason, BusyHold hold) {
    alertError(std::move(reason), hold);
    forgetAccount(m.core);
}

void Forms::restorePassword() {
    const Form form = open([this] { restorePassword(); });
    // In the narrow column of a turned screen, a third line would lie under the field.
    form.label(m.Rus("Введите email, который был использован при регистрации"), 7,
               m.screen.landscape() ? 0.75 : 1);
    const TextInput email = form.field("", 17, {.type = InputType::Email});
    const Callback send = [this, email] { requestPassword(email); };
    onSubmit(email, send);
    form.button(m.Rus("Выслать пароль на почту"), 30, send);
    addMainMenuButton(form, 45);
    form.button(m.Rus("К окну входа"), 60, [this] { showLoginWindow(); });
}

void Forms::requestPassword(const TextInput& email) {
    const std::string address = cleanText(email);
    // Checked after the blanks are gone: "a @" becomes "a@" and passes, while "@" alone is too
    // short and "ab" has no at sign.
    if (address.size() < 2 || address.find('@') == std::string::npos) {
        return m.dialogs.showError(m.Rus("Введенный email некорректен"));
    }
    // Shows the user the address that is really sent, without its blanks.
    email.setText(address);
    // Nobody waits behind the wait screen: the window stays open.
    m.server.accounts.passwordRestore(address, {}, [this, email](RestoreAnswer answer) {
        const auto tell = [this](std::string text) {
            m.dialogs.showMessage({.header = m.Rus("Восстановление пароля"), .text = std::move(text)});
        };
        // The first two answers return after their message and leave the form for another try;
        // only Sent goes on to the login window.
        switch (answer) {
            case RestoreAnswer::NotSent: return tell(m.Rus("Неизвестная ошибка, попробуйте позже."));
            case RestoreAnswer::UnknownEmail: return tell(m.Rus("Указанный email не зарегистрирован."));
            case RestoreAnswer::Sent: tell(m.Rus("На указанный email был выслан пароль. Проверьте почту."));
        }
        // The user may have gone on to another screen meanwhile.
        if (email) showLoginWindow();
    });
}

}  // namespace moon
