#pragma once

namespace moon {

struct Main;

enum class AccountForm { Login, Registration };

/// The full-screen forms: the account windows, search and rename.
class Forms {
public:
    explicit Forms(Main& m);

    void showAuthWindow();
    void showLoginWindow(AccountForm form = AccountForm::Login);
    void showSearchWindow();
    void showRenameWindow();

private:
    Main& m;
};

}  // namespace moon
