/*
 * Holds the table that ties each menu layout to its name for the log and to the builders of its
 * rows, and looks an entry up by its layout. The order of the builders is the order of the rows,
 * because LeftMenu::fill runs them in turn and appends what each returns. A builder may return
 * nothing, so a list can name commands that show in some states only. Entries with `keep` are
 * opened by showSubLayout as they are, while the rest go through applyLayout, which replaces them
 * in the single-book edition.
 */
#include "shell/menus/layouts.h"

#include <algorithm>
#include <cassert>

#include "shell/menus/rows/builders.h"

namespace moon {
namespace {

using namespace rows;
using enum MenuLayout;

// clang-format off
const LayoutSpec kLayouts[] = {
    {FirstPage, "firstPage",
     {closeButtonFunction, updateStory, loadProgressButton, fontSizeSelectFunc, nightMode, lowerAnnounces,
      showVars, disableMusic, changeToEditMode, resetProgress, searchMenu, authorCabinet, VkGroupButton,
      freeAD, quickBookCircleButton, amountOfBookmarks, emergencyCall}},
    {FirstPageFirstLaunch, "firstPageFirstLaunch",
     {fontSizeSelectFunc, readBestBooksFunc2, disableMusic, firstLaunchCircleButton, VkGroupButton}},
    {SomePage, "somePage",
     {closeButtonFunction, updateStory, fontSizeSelectFunc, nightMode, lowerAnnounces, editorMode, showVars,
      disableMusic, changeToEditMode, homeButtonFunction, saveProgressButton, loadProgressButton, searchMenu,
      authorCabinet, VkGroupButton, freeAD, changeToEditModeRound, amountOfBookmarks, emergencyCall}},
    {SomePageEditMode, "somePageEditMode",
     {closeButtonFunction, authorHelp, searchInQuest, VkGroupButton, offComments, hardcoreAuthor, nightMode,
      showVars, expandScrollPanel, lowerAnnounces, fontSizeSelectFunc, homeButtonFunction, changeToReadMode,
      movementMode, saveToServerFunction, selectGenreAuthorSelectFunc, changeStateFunction, renameFunction,
      copyFunction, deleteMyQuestFunction, changeToReadModeRound, fontListSelectFunc}},
    {ShowBestBooks, "showBestBooks",
     {readBestBooksFunc, readBoughtBooksFunc, readCardsFunc, selectGenreReaderSelectFunc, searchMenu,
      authorCabinet, selectGenreCircleButton, VkGroupButton, selectLanguage, selectServerLanguage,
      amountOfBookmarks, rows::exit}},
    {ShowMoreBooks, "showMoreBooks",
     {readBestBooksFunc, readBoughtBooksFunc, readCardsFunc, selectGenreReaderSelectFunc, authorCabinet,
      selectGenreCircleButton, VkGroupButton, searchMenu, selectLanguage, selectServerLanguage,
      amountOfBookmarks, rows::exit}},
    {ShowBooksAuthor, "showBooksAuthor",
     {authorHelp, authorWin32, VkGroupButton, readBestBooksFunc, readCardsFunc, selectGenreReaderSelectFunc,
      searchMenu, sortQuests, selectLanguage, selectServerLanguage, amountOfBookmarks, rows::exit}},
    {SingleBookAnywhere, "singleBookAnywhere",
     {fontSizeSelectFunc, homeButtonFunction, disableMusic, lowerAnnounces, saveProgressButton,
      loadProgressButton, selectLanguage, resetProgress, amountOfBookmarks, emergencyCall}},

    {.layout = FontSizes,        .name = "fontSizes",        .builders = {fontSizesFunc},        .keep = true},
    {.layout = FontList,         .name = "fontList",         .builders = {fontListFunc},         .keep = true},
    {.layout = SortQuests,       .name = "sortQuests",       .builders = {sortQuestsSelectType}, .keep = true},
    {.layout = SortQuestsMethod, .name = "sortQuestsMethod", .builders = {sortQuestsMethod},     .keep = true},
    {.layout = SelectLanguage,   .name = "selectLanguage",   .builders = {selectLanguageFunc},   .keep = true},
    {.layout = TesterLayout,     .name = "testerLayout",     .builders = {back, randomJSON},     .keep = true},
    {SelectGenreReader,    "selectGenreReader",    {selectGenreReaderFunc, readBoughtBooksFunc}},
    {SelectGenreAuthor,    "selectGenreAuthor",    {selectGenreAuthorFunc}},
    {SelectServerLanguage, "selectServerLanguage", {selectServerLanguageFunc}},
};
// clang-format on

}  // namespace

// The reference points into the static table and not to a copy, so a caller can hold it while the
// builders run. The table holds vectors and is filled during static initialisation, so this must
// not be called from the initialiser of a global in another source file.
const LayoutSpec& specOf(MenuLayout layout) {
    // The search stops at the first match, so a second entry for the same layout would have no
    // effect. For FontSizes it passes the eight screen layouts and returns the ninth entry.
    const auto spec = std::ranges::find(kLayouts, layout, &LayoutSpec::layout);
    // Nothing makes the compiler tie the enum to the table: a new MenuLayout needs its own entry,
    // and this check only works in builds that keep asserts.
    assert(spec != std::end(kLayouts));
    return *spec;
}

}  // namespace moon
