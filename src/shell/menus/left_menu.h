#pragma once

namespace moon {

struct Main;

enum class MenuLayout {
    FirstPage,
    FirstPageFirstLaunch,
    SomePage,
    SomePageEditMode,
    ShowBestBooks,
    ShowMoreBooks,
    ShowBooksAuthor,
    SingleBookAnywhere,
    FontSizes,
    FontList,
    SortQuests,
    SortQuestsMethod,
    SelectGenreReader,
    SelectGenreAuthor,
    SelectLanguage,
    SelectServerLanguage,
    TesterLayout,
};

/// The left side menu, with the app's commands.
class LeftMenu {
public:
    explicit LeftMenu(Main& m);

    /// Fills the menu with the layout's rows. It does not open the menu.
    void applyLayout(MenuLayout layout);
    /// Remembers the present layout as the one to which a sub-layout goes back.
    void stackLayout();
    /// Applies the present layout again, so that the rows show current values.
    void redraw();
    void show();
    void hide();

    bool canSwipeLeftMenu = true;

private:
    Main& m;
};

}  // namespace moon
