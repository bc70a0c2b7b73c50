/*
 * Builds the sub-layouts in which the reader picks one value of several: text size, game language,
 * server and the order of quests. An opener row leads to a list, and a row of that list applies
 * its value. Sorting takes two lists: the field waits in `side_menu.sortField` until a direction
 * is chosen, and only then is the profile changed.
 */
#include <cmath>

#include "core/core.h"
#include "core/languages.h"
#include "engine/stories.h"
#include "online/server/server_client.h"
#include "shell/main_menu.h"
#include "shell/menus/rows/common.h"

namespace moon::rows {
namespace {

struct TextSize {
    std::string_view caption;
    /// Of `defaultSmallFontSize`.
    double factor;
};

// Rows appear in this order. Factor 1 gives the default size, rounded down.
constexpr TextSize kTextSizes[] = {
    {"Микроскопический", 0.5}, {"Крошечный", 0.7},     {"Маленький", 0.85}, {"Средний", 1},
    {"Большой", 1.15},         {"Очень большой", 1.3}, {"Крупный", 1.5},    {"Гигантский", 2},
};
constexpr Gradient kChosenSize{Color::grey(0.75), Color::grey(0.55), Direction::Right};

/// A part of the profile's `sortQuests`.
struct SortChoice {
    std::string_view caption;
    // Written into the profile and compared again in `sortMark`, so a changed text would no longer
    // match an order saved before.
    std::string_view stored;
};

constexpr SortChoice kSortFields[] = {{"По номеру", "id"},
                                      {"По состоянию публикации", "state"},
                                      {"По алфавиту", "alphabet"},
                                      {"По лайкам", "likes"}};
constexpr SortChoice kSortDirections[] = {{"По возрастанию", "<"}, {"По убыванию", ">"}};

// After the choice of a server.
constexpr Milliseconds kMainMenuDelay = 1000ms;
constexpr Milliseconds kReturnDelay = 1500ms;

// Sets the target before the return, so the row does not depend on what `previosLayout` held until
// then.
MenuRow backTo(Main& m, MenuLayout layout) {
    return command(m, "Назад", "", [&m, layout] {
        m.side_menu.previosLayout = layout;
        m.side_menu.returnPreviousLayoutFunc();
    });
}

// Names go in as they stand, not through `command`, which would translate them. `choose` is a
// plain function pointer, so it takes only functions without captures.
MenuRows languageRows(Main& m, std::span<const Language> list, void (*choose)(Main&, std::string_view code)) {
    MenuRows rows = backIfStacked(m);
    for (const Language& language : list) {
        rows.push_back({.text = std::string(language.name),
                        .listener = [&m, choose, language] { choose(m, language.code); }});
    }
    return rows;
}

void setFontSize(Main& m, double size) {
    // The size must be in place before the page is drawn again.
    m.screen.fontSize = size;
    m.storage.saveData("fontSize", size);
    refreshPage(m, Arrival::Instant);
}

void setLanguage(Main& m, std::string_view code) {
    // Both holders of the language change before the story is loaded again, so that the load runs
    // with the new code.
    m.profile.language.set(code);
    m.core.CURRENT_LANGUAGE = code;
    m.profile.updateProfile();
    m.stories.loadStoryFromVault();
}

void setServerLanguage(Main& m, std::string_view code) {
    m.profile.languageServer.set(code);
    // The cached lists are dropped before the timer below brings up the main menu.
    m.server.lists.clearBooksCaches();
    m.profile.updateProfile();
    // Both delays count from the tap: the main menu is reset at 1000 ms and the side menu goes
    // back at 1500 ms, half a second later.
    m.timers.after(kMainMenuDelay, [&m] { m.mainMenu.resetAll([&m] { m.mainMenu.showMainMenu(); }); });
    m.timers.after(kReturnDelay, [&m] { m.side_menu.returnPreviousLayoutFunc(); });
}

/// The caption of the direction when the list is sorted by this field, else nothing.
std::string sortMark(Main& m, const SortChoice& field) {
    // A Lua list counted from 1: the field at 1, the direction at 2, as `sortQuestsMethod` writes
    // it. With {"likes", ">"} the likes row gets "По убыванию" and the other fields get an empty
    // mark.
    const Value order = m.profile.sortQuests.value();
    for (const SortChoice& direction : kSortDirections) {
        if (order[1] == field.stored && order[2] == direction.stored) return m.Rus(direction.caption);
    }
    return "";
}

}  // namespace

MenuRows back(Main& m) {
    return {command(m, "Назад", "", [&m] { m.side_menu.returnPreviousLayoutFunc(); })};
}

MenuRows fontSizeSelectFunc(Main& m) {
    return {opener(m, "Размер шрифта", "font-md.png", MenuLayout::FontSizes)};
}

MenuRows fontSizesFunc(Main& m) {
    MenuRows rows = back(m);
    for (const auto& [caption, factor] : kTextSizes) {
        // With a default of 30, the factor 0.85 gives 25.5 and so a size of 25.
        const double size = std::floor(m.screen.defaultSmallFontSize * factor);
        MenuRow& row = rows.emplace_back(command(m, caption, "", [&m, size] { setFontSize(m, size); }));
        // The caption is drawn in the size it offers.
        row.fontSize = size;
        // Exact comparison works because `setFontSize` stores this same rounded number. Two
        // factors that round down to one size would both be marked.
        if (size == m.screen.fontSize) row.fill = kChosenSize;
    }
    return rows;
}

MenuRows selectLanguage(Main& m) {
    return {opener(m, "Язык игры", "world-md.png", MenuLayout::SelectLanguage)};
}

MenuRows selectLanguageFunc(Main& m) {
    return languageRows(m, languages, setLanguage);
}

MenuRows selectServerLanguage(Main& m) {
    return {opener(m, "Выбрать сервер", "world-md.png", MenuLayout::SelectServerLanguage)};
}

MenuRows selectServerLanguageFunc(Main& m) {
    return languageRows(m, serverLanguages, setServerLanguage);
}

MenuRows sortQuests(Main& m) {
    return {opener(m, "Сортировка квестов", "", MenuLayout::SortQuests)};
}

MenuRows sortQuestsSelectType(Main& m) {
    MenuRows rows{backTo(m, MenuLayout::ShowBooksAuthor)};
    for (const SortChoice& field : kSortFields) {
        const auto choose = [&m, field] {
            // Nothing is saved yet: leaving the next layout by its back row keeps the old order.
            m.side_menu.sortField = field.stored;
            m.side_menu.switchToSubLayout(MenuLayout::SortQuestsMethod);
        };
        rows.push_back(withState(m, command(m, field.caption, "", choose), sortMark(m, field)));
    }
    return rows;
}

MenuRows sortQuestsMethod(Main& m) {
    MenuRows rows{backTo(m, MenuLayout::SortQuests)};
    for (const SortChoice& direction : kSortDirections) {
        rows.push_back(command(m, direction.caption, "", [&m, direction] {
            // Relies on `sortField` from the step before. The profile is updated before the
            // author's books are listed again.
            m.profile.sortQuests.set(m.lua.list({m.side_menu.sortField, direction.stored}));
            m.profile.updateProfile();
            m.mainMenu.editBooksFunc();
        }));
    }
    return rows;
}

}  // namespace moon::rows
