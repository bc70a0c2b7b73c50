#pragma once

#include "shell/menus/menu_row.h"

namespace moon {
struct Main;
}

/// The commands of the left menu, which `layouts.cpp` lists. Each gives its rows for the present
/// state of the app, or none where it does not apply. They run at every page show, so they only read.
namespace moon::rows {

// reading_rows.cpp: the open book.
MenuRows homeButtonFunction(Main& m);
MenuRows closeButtonFunction(Main& m);
MenuRows updateStory(Main& m);
MenuRows resetProgress(Main& m);
MenuRows emergencyCall(Main& m);
MenuRows firstLaunchCircleButton(Main& m);
MenuRows GoDownCircleButton(Main& m);
MenuRows hideQuest(Main& m);

// bookmark_rows.cpp: save slots and what pays for them.
MenuRows saveProgressButton(Main& m);
MenuRows saveProgressCircleButton(Main& m);
MenuRows loadProgressButton(Main& m);
MenuRows amountOfBookmarks(Main& m);
MenuRows freeAD(Main& m);

// choice_rows.cpp: settings that are chosen from a sub-layout.
MenuRows back(Main& m);
MenuRows fontSizeSelectFunc(Main& m);
MenuRows fontSizesFunc(Main& m);
MenuRows selectLanguage(Main& m);
MenuRows selectLanguageFunc(Main& m);
MenuRows selectServerLanguage(Main& m);
MenuRows selectServerLanguageFunc(Main& m);
MenuRows sortQuests(Main& m);
MenuRows sortQuestsSelectType(Main& m);
MenuRows sortQuestsMethod(Main& m);

// switch_rows.cpp: settings that are on or off.
MenuRows disableMusic(Main& m);
MenuRows lowerAnnounces(Main& m);
MenuRows nightMode(Main& m);
MenuRows editorMode(Main& m);
MenuRows showVars(Main& m);
MenuRows expandScrollPanel(Main& m);
MenuRows offComments(Main& m);
MenuRows hardcoreAuthor(Main& m);
MenuRows randomJSON(Main& m);

// author_rows.cpp: author mode and its tools.
MenuRows changeToEditMode(Main& m);
MenuRows changeToEditModeRound(Main& m);
MenuRows changeToReadMode(Main& m);
MenuRows changeToReadModeRound(Main& m);
MenuRows authorHelp(Main& m);
MenuRows authorWin32(Main& m);
MenuRows searchInQuest(Main& m);
MenuRows movementMode(Main& m);
MenuRows saveToServerFunction(Main& m);
MenuRows selectGenreAuthorSelectFunc(Main& m);
MenuRows selectGenreAuthorFunc(Main& m);
MenuRows changeStateFunction(Main& m);
MenuRows renameFunction(Main& m);
MenuRows copyFunction(Main& m);
MenuRows deleteMyQuestFunction(Main& m);
MenuRows fontListSelectFunc(Main& m);
MenuRows fontListFunc(Main& m);

// catalogue_rows.cpp: the ways to other books and other screens.
MenuRows readBestBooksFunc(Main& m);
MenuRows readBestBooksFunc2(Main& m);
MenuRows readCardsFunc(Main& m);
MenuRows readBoughtBooksFunc(Main& m);
MenuRows readOnlineBooksFunc(Main& m);
MenuRows selectGenreReaderSelectFunc(Main& m);
MenuRows selectGenreReaderFunc(Main& m);
MenuRows selectGenreCircleButton(Main& m);
MenuRows quickBookCircleButton(Main& m);
MenuRows searchMenu(Main& m);
MenuRows authorCabinet(Main& m);
MenuRows showMainMenu(Main& m);
MenuRows VkGroupButton(Main& m);
MenuRows moreQuests(Main& m);
MenuRows promoList(Main& m);
MenuRows exit(Main& m);

}  // namespace moon::rows
