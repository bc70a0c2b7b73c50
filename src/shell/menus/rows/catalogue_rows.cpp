/*
 * Builds the rows that lead out of the open book: shelves, genre choice, search, the author's
 * account, outside links and the exit. Conditions such as edition, login or weekday are read while
 * the rows are built, whereas the listeners do their work at the tap. Rows made with `screenRow`
 * hand the next screen to `mainMenu.resetAll` as a callback. What a list depends on, the current
 * genre and `lastAllBooksCommand`, has to be set before that list is shown.
 */
#include "core/core.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/quick_books.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/main_menu.h"
#include "shell/menus/rows/common.h"

namespace moon::rows {
namespace {

/// A row that clears the screen for another one.
MenuRow screenRow(Main& m, std::string_view caption, std::string icon, Callback screen) {
    // `screen` is passed on without a move, so the row can be tapped again and still hold its
    // callback.
    return command(m, caption, std::move(icon),
                   [&m, screen = std::move(screen)] { m.mainMenu.resetAll(screen); });
}

MenuRow bestBooksRow(Main& m, std::string_view caption, std::string icon) {
    // A genre chosen earlier in `selectGenreReaderFunc` is dropped first. `dislikeAndHide` also
    // looks at it to decide which shelf to show.
    return command(m, caption, std::move(icon), [&m] {
        m.profile.currentGenre.clear();
        m.mainMenu.resetAll([&m] { m.mainMenu.readBestBooksFunc(); });
    });
}

MenuRow onlineBooksRow(Main& m, std::string_view caption, std::string icon) {
    return screenRow(m, caption, std::move(icon), [&m] { m.mainMenu.readOnlineBooksFunc(); });
}

/// The shipped shelves are Russian, and the desktop build is for authors.
bool offersShippedShelves(Main& m) {
    return !m.profile.liteVersion() && !m.edition.WINDOWS_BUILD;
}

}  // namespace

MenuRows readBestBooksFunc(Main& m) {
    if (!offersShippedShelves(m)) return {};
    return {bestBooksRow(m, "Лучшие квесты", "star-md.png")};
}

// Unlike `readBestBooksFunc`, this row is offered in the lite version too.
MenuRows readBestBooksFunc2(Main& m) {
    if (m.edition.WINDOWS_BUILD) return {};
    return {bestBooksRow(m, "Выйти в меню", "copy-md.png")};
}

MenuRows readCardsFunc(Main& m) {
    if (!offersShippedShelves(m)) return {};
    MenuRow row = screenRow(m, "Коллекционные карты", "cards-md.png", [&m] { m.mainMenu.readCardsFunc(); });
    // `screenRow` fills only the text, icon and listener, so this second callback is added to the
    // finished row.
    row.test_mode = [&m] { m.side_menu.switchToSubLayout(MenuLayout::TesterLayout); };
    return {row};
}

MenuRows readBoughtBooksFunc(Main& m) {
    // The bought books are asked for only outside the desktop build, and an empty collection gives
    // no row.
    if (m.edition.WINDOWS_BUILD || m.profile.getBoughtBooksSorted().empty()) return {};
    return {screenRow(m, "Ваша коллекция", "play-md.png", [&m] { m.mainMenu.readBoughtBooksFunc(); })};
}

MenuRows readOnlineBooksFunc(Main& m) {
    if (m.edition.WINDOWS_BUILD) return {};
    return {onlineBooksRow(m, "Больше квестов", "world-md.png")};
}

// Has the caption of `readOnlineBooksFunc` but opens the genre list, where the row for all genres
// leads to the same screen.
MenuRows selectGenreReaderSelectFunc(Main& m) {
    return {opener(m, "Больше квестов", "world-md.png", MenuLayout::SelectGenreReader)};
}

MenuRows selectGenreReaderFunc(Main& m) {
    MenuRows rows = backIfStacked(m);
    rows.push_back(onlineBooksRow(m, "Все жанры", ""));
    addGenres(m, rows, [&m](std::string_view genre) {
        // The list command goes to None, so `isOwnBook` stops holding. The genre is set before
        // `updateProfile` and before the screen that lists its books.
        m.catalogue.lastAllBooksCommand = ListCommand::None;
        m.profile.currentGenre.set(genre);
        m.profile.updateProfile();
        m.mainMenu.resetAll([&m] { m.mainMenu.readGenresBooksFunc(); });
    });
    return rows;
}

MenuRows selectGenreCircleButton(Main& m) {
    return {circle("world-md.png", [&m] { m.side_menu.showSubLayout(MenuLayout::SelectGenreReader); })};
}

MenuRows quickBookCircleButton(Main& m) {
    if (isOwnBook(m)) return {};
    // With 0 quick books the button turns into the genre button, with 1 or more it leads to the
    // next book. The count is taken when the row is built, not at the tap.
    if (m.quickBooks.howManyQuickBooks() == 0) return selectGenreCircleButton(m);
    return {circle("next-md.png", [&m] { m.quickBooks.selectNextQuickBook(); })};
}

MenuRows searchMenu(Main& m) {
    return {screenRow(m, "Поиск по номеру квеста", "detective-md.png", [&m] {
        // Author mode is off and the list command has left MyBooks by the time the window opens.
        leaveAuthorMode(m);
        m.catalogue.lastAllBooksCommand = ListCommand::BestOnly;
        m.busy.lockOut();
        m.forms.showSearchWindow();
    })};
}

MenuRows authorCabinet(Main& m) {
    const std::string icon = "author-md.png";
    if (m.account.loggedIn())
        return {screenRow(m, "Кабинет автора", icon, [&m] { m.mainMenu.editBooksFunc(); })};

    const auto showRegistration = [&m] {
        m.busy.lockOut();
        m.forms.showLoginWindow(AccountForm::Registration);
    };
    return {screenRow(m, "Регистрация", icon, showRegistration),
            screenRow(m, "Войти в аккаунт", icon, [&m] { m.mainMenu.logInFunc(); })};
}

MenuRows showMainMenu(Main& m) {
    if (m.profile.liteVersion()) return {};
    return {screenRow(m, "Главное меню", "", [&m] { m.mainMenu.showMainMenu(); })};
}

MenuRows VkGroupButton(Main& m) {
    if (m.profile.liteVersion()) return {};
    // Only the caption depends on the day: both texts open the same `groupLink`.
    const bool sunday = m.system.localTime().weekday == Weekday::Sunday;
    return {link(m, sunday ? "Воскресный спойлер" : "Группа Вконтакте", "vk-md.png", m.settings.groupLink)};
}

MenuRows moreQuests(Main& m) {
    return {link(m, "Больше квестов", "star-md.png", m.settings.storeLink)};
}

MenuRows promoList(Main& m) {
    // A heading with no listener. It is not made by `command`, so it has to translate its own
    // text.
    return {{.text = m.Rus("Рекомендуем:"), .isPromo = true}};
}

MenuRows exit(Main& m) {
    return {command(m, "Выход", "sidemenu.png", [&m] {
        confirm(m, "Выход из приложения", m.Rus("Вы уверены, что хотите выйти из приложения Лунные свитки?"),
                [&m] { m.system.requestExit(); });
    })};
}

}  // namespace moon::rows
