/*
 * Makes the parts from which the row builders put their rows together, and holds a few actions
 * they share. `command` is the base: `link` and `opener` only supply its listener. The other
 * helpers add to a finished row, ask for a confirmation, or read and change the state of the open
 * book.
 */
#include "shell/menus/rows/common.h"

#include "core/genres.h"
#include "core/storage.h"
#include "core/ui/dialogs.h"
#include "engine/pipeline.h"
#include "online/catalogue/catalogue.h"
#include "platform/system.h"
#include "presentation/page/page_screen.h"

namespace moon::rows {

MenuRow command(Main& m, std::string_view caption, std::string icon, Callback action) {
    return {.text = m.Rus(caption), .icon = std::move(icon), .listener = std::move(action)};
}

MenuRow circle(std::string icon, Callback action) {
    return {.icon = std::move(icon), .listener = std::move(action), .circleButton = true};
}

// The listener keeps its own copy of the address, as it was when the row was built.
MenuRow link(Main& m, std::string_view caption, std::string icon, const std::string& address) {
    return command(m, caption, std::move(icon), [&m, address] { m.system.openUrl(address); });
}

MenuRow opener(Main& m, std::string_view caption, std::string icon, MenuLayout layout) {
    return command(m, caption, std::move(icon), [&m, layout] { m.side_menu.switchToSubLayout(layout); });
}

MenuRows backIfStacked(Main& m) {
    return m.side_menu.previosLayout ? back(m) : MenuRows{};
}

std::string genreIcon(std::string_view genre) {
    return std::string(genre) + "-md.png";
}

void addGenres(Main& m, MenuRows& rows, const std::function<void(std::string_view genre)>& choose) {
    for (const Genre& genre : genres) {
        // `choose` and the genre are copied into each row, since the listener runs long after this
        // loop.
        rows.push_back(command(m, genre.name, genreIcon(genre.id), [choose, genre] { choose(genre.id); }));
    }
}

MenuRow withState(Main& m, MenuRow row, std::string state) {
    row.sub_text = std::move(state);
    // A default size of 40 gives 26 here.
    row.sub_text_font_size = 0.65 * m.screen.defaultFontSize;
    return row;
}

// The header is translated here, the question by the caller. "Нет" carries no action.
void confirm(Main& m, std::string_view header, std::string question, Callback onYes) {
    m.dialogs.showMessage(
        {.header = m.Rus(header),
         .text = std::move(question),
         .answers = {{.text = m.Rus("Да"), .afterClose = std::move(onYes)}, {m.Rus("Нет")}}});
}

void refreshPage(Main& m, Arrival kind) {
    m.page.redrawPage(kind);
}

bool isOwnBook(Main& m) {
    return m.catalogue.lastAllBooksCommand == ListCommand::MyBooks;
}

void leaveAuthorMode(Main& m) {
    // Changed in memory and in storage alike, so the two agree.
    m.book.canEdit = false;
    m.storage.saveData(book_key::last::canEdit, "0");
}

}  // namespace moon::rows
