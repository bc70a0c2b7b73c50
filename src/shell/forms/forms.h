#pragma once

namespace moon {

struct Main;

/// The full-screen forms: the account windows, search and rename.
class Forms {
public:
    explicit Forms(Main& m);

    void showAuthWindow();
    void showSearchWindow();
    void showRenameWindow();

private:
    Main& m;
};

}  // namespace moon
