#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/main.h"
#include "core/translator.h"
#include "engine/show_page_options.h"
#include "shell/menus/left_menu.h"
#include "shell/menus/rows/builders.h"

// What the row builders share. Captions and dialog texts are given in Russian and translated here.
namespace moon::rows {

MenuRow command(Main& m, std::string_view caption, std::string icon, Callback action);
MenuRow circle(std::string icon, Callback action);
MenuRow link(Main& m, std::string_view caption, std::string icon, const std::string& address);

/// A row that leads to a sub-layout.
MenuRow opener(Main& m, std::string_view caption, std::string icon, MenuLayout layout);
/// The row that leads back, when there is a layout to go back to.
MenuRows backIfStacked(Main& m);

/// Adds a row for each genre. `choose` is given the genre's key.
void addGenres(Main& m, MenuRows& rows, const std::function<void(std::string_view genre)>& choose);
std::string genreIcon(std::string_view genre);

/// Gives the row a small second line, which is shown as it is.
MenuRow withState(Main& m, MenuRow row, std::string state);

/// A dialog with "Да" and "Нет". The question is shown as it is.
void confirm(Main& m, std::string_view header, std::string question, Callback onYes);

/// Shows the current page again without applying its calculations a second time.
void refreshPage(Main& m, Arrival kind);

/// Whether the open book came from the list of the author's own.
bool isOwnBook(Main& m);

/// Turns author mode off, and stores that.
void leaveAuthorMode(Main& m);

}  // namespace moon::rows
