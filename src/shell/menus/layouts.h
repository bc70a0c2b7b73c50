#pragma once

#include <string_view>
#include <vector>

#include "shell/menus/menu_row.h"

namespace moon {

struct Main;

/// What the left menu lists, by the screen or the choice that it serves.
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

/// Gives the rows that one command has in the present state of the app, which may be none.
using RowBuilder = MenuRows (*)(Main& m);

struct LayoutSpec {
    MenuLayout layout;
    std::string_view name;
    std::vector<RowBuilder> builders;
    /// A row can open it in the single-book edition too, where every other layout becomes one.
    bool keep = false;
};

const LayoutSpec& specOf(MenuLayout layout);

}  // namespace moon
