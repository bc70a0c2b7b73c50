/*
 * Builds the left menu's rows for writing a book: changing between reading and editing,
 * publishing, genres and fonts. Each builder looks at the state of the app when the menu is filled
 * and may return no rows, while its listeners run later and reach the app through the captured
 * Main. Leaving the editor goes through offerUploadAndLeave, which gets the actual departure as a
 * callback and runs it after the author has answered.
 */
#include "authoring/leaving.h"
#include "authoring/publishing.h"
#include "authoring/search/search_screen.h"
#include "core/core.h"
#include "core/genres.h"
#include "economy/notices.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/stories.h"
#include "engine/variables.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "presentation/answers/answers.h"
#include "shell/busy_lock.h"
#include "shell/menus/rows/common.h"

namespace moon::rows {
namespace {

void showCurrentPage(Main& m) {
    m.pipeline.showPage(AskedBy::Reader, m.book.currentPage, m.book.currentPage);
}

void enterAuthorMode(Main& m) {
    m.progress.stopEffects();
    // Set before the page is shown, as drawing depends on it: the right menu, for one, follows
    // `run` answers only while it is false.
    m.book.canEdit = true;
    // A genre that the author has chosen before is kept.
    m.profile.currentEditGenre.setIfAbsent(m.stories.authorsGenre());
    // What a reader saw may be a translation; the author edits the own text.
    if (m.book.loaded() == Loaded::Translation) {
        m.stories.loadStoryFromHard();
    } else {
        showCurrentPage(m);
    }
    m.storage.saveData(book_key::last::canEdit, "1");
}

/// Asks whether to upload the book first. `leave` does not run when the author stays, or cannot
/// upload just now.
void offerUploadAndLeave(Main& m, const Callback& leave) {
    // Both answers hold a copy of `leave`, since the dialog may outlast this call.
    const auto upload = [&m, leave] {
        // The lock is asked for when the author agrees, not when the question appears. Without it
        // neither the upload nor `leave` runs. Once gained, it is held until `leave` has returned.
        const BusyHold hold = m.busy.isntLocked();
        if (!hold) return;
        m.stories.saveStoryToServer({}, hold);
        leave();
    };
    const auto skipUpload = [&m, leave] {
        m.stories.checkSaveTimers();
        leave();
    };
    askToUpload(m, {.upload = upload, .skip = skipUpload});
}

void askToRead(Main& m) {
    offerUploadAndLeave(m, [&m] {
        m.catalogue.lastAllBooksCommand = ListCommand::MyBooks;
        leaveAuthorMode(m);
        showCurrentPage(m);
    });
}

void openGuideBooks(Main& m) {
    // The guide can also be opened from the author's list of books, where no page need be on show.
    if (m.pipeline.view()) stopBookWork(m);
    m.pipeline.goAway();
    // Noted before the launcher is asked for the guide, while the open book is still the one being
    // left.
    m.catalogue.previosBookId = m.book.bookId();
    m.book.canEdit = false;
    m.storage.saveData(book_key::last::canEdit, "1");
    m.launcher.loadOtherBooksFromAuthorOfThisOne(m.settings.guideBook);
}

// Governs the round buttons only; the rows in the menu stay when a book sets this variable.
bool allowsModeButton(Main& m) {
    return !m.variables.isOn(sysvar::disableAuthorButton);
}

}  // namespace

MenuRows changeToEditMode(Main& m) {
    if (!isOwnBook(m)) return {};
    return {command(m, "В режим автора", "pencil-md.png", [&m] { enterAuthorMode(m); })};
}

MenuRows changeToEditModeRound(Main& m) {
    if (!isOwnBook(m) || !allowsModeButton(m)) return {};
    return {circle("pencil-md.png", [&m] { enterAuthorMode(m); })};
}

MenuRows changeToReadMode(Main& m) {
    return {command(m, "В режим читателя", "read-md.png", [&m] { askToRead(m); })};
}

// The shift is a share of the screen height: -85 on a screen 1000 high, where a negative value
// means upwards.
MenuRows changeToReadModeRound(Main& m) {
    if (!allowsModeButton(m)) return {};
    MenuRow row = circle("read-md.png", [&m] { askToRead(m); });
    // Clear of the author's bottom bar.
    row.shiftY = -0.085 * m.screen.sh;
    return {row};
}

MenuRows authorHelp(Main& m) {
    if (!m.book.canEdit) return {};
    return {command(m, "Как писать квесты?", "question-md.png", [&m] {
        // The layout is checked at the tap, not when the row is built. In the editing layout the
        // author is first asked about uploading; elsewhere the guide opens at once.
        if (m.side_menu.layout() != MenuLayout::SomePageEditMode) return openGuideBooks(m);
        offerUploadAndLeave(m, [&m] { openGuideBooks(m); });
    })};
}

MenuRows authorWin32(Main& m) {
    if (m.profile.liteVersion() || !m.book.canEdit) return {};
    return {link(m, "Редактор для Windows", "pc-md.png", m.settings.desktopEditorLink)};
}

MenuRows searchInQuest(Main& m) {
    return {command(m, "Поиск по квесту", "detective-md.png", [&m] { m.search.searchInQuestInterface(); })};
}

MenuRows movementMode(Main& m) {
    // The caption names the mode that a tap leads to. It is fixed when the row is built, so the
    // menu has to be filled again to show the other one, while the listener reads the flag afresh.
    return {command(m, m.answers.movementMode ? "В режим редактирования" : "В режим перемещения",
                    "next-md.png", [&m] {
                        m.answers.movementMode = !m.answers.movementMode;
                        m.pipeline.showPage(AskedBy::Reader, m.book.currentPage);
                    })};
}

MenuRows saveToServerFunction(Main& m) {
    return {command(m, "Сохранить на сервер", "cloud-md.png", [&m] { m.stories.saveStoryToServer(); })};
}

MenuRows selectGenreAuthorSelectFunc(Main& m) {
    const std::string genre = m.profile.currentEditGenre().value_or("");
    MenuRow row = opener(m, "Укажите жанр", "", MenuLayout::SelectGenreAuthor);
    // Without a genre that genreName knows, the row keeps its invitation to choose one.
    if (const auto name = genreName(genre)) {
        row.text = m.Rus("Жанр: ") + m.Rus(*name);
        row.icon = genreIcon(genre);
    }
    return {row};
}

MenuRows selectGenreAuthorFunc(Main& m) {
    MenuRows rows = backIfStacked(m);
    // The genre is set before the menu goes back, because returning builds the previous layout
    // anew and its genre row then shows the new choice.
    addGenres(m, rows, [&m](std::string_view genre) {
        m.stories.chooseGenre(genre);
        m.stories.saveStory();
        m.side_menu.returnPreviousLayoutFunc();
    });
    return rows;
}

MenuRows changeStateFunction(Main& m) {
    const auto change = [&m] { m.publishing.changeStateFunction(); };
    // The three states differ only in caption and icon; the tap makes the same call in each.
    // InProgress leaves the switch for the return below, and with no default the compiler can warn
    // about a state added later.
    switch (m.book.state) {
        case BookState::Testing: return {command(m, "Снять с тестирования", "cross-md.png", change)};
        case BookState::Published: return {command(m, "Снять с публикации", "cross-md.png", change)};
        case BookState::InProgress: break;
    }
    return {command(m, "Опубликовать", "galochka-md.png", change)};
}

MenuRows renameFunction(Main& m) {
    return {command(m, "Переименовать", "pencil-md.png", [&m] { m.publishing.renameFunction(); })};
}

MenuRows copyFunction(Main& m) {
    return {command(m, "Сделать копию", "copy-md.png", [&m] { m.publishing.copyFunction(); })};
}

MenuRows deleteMyQuestFunction(Main& m) {
    return {command(m, "Удалить квест", "trash-md.png", [&m] { m.publishing.deleteMyQuestFunction(); })};
}

MenuRows fontListSelectFunc(Main& m) {
    return {opener(m, "Список шрифтов", "font-md.png", MenuLayout::FontList)};
}

MenuRows fontListFunc(Main& m) {
    MenuRows rows = back(m);
    for (const std::string& name : m.platform.fonts.names()) {
        // The listener has its own copy of the name, as it runs long after the loop. Each row is
        // also drawn in the font that it names, so the list serves as a sample.
        const auto copyName = [&m, name] {
            m.system.copyToClipboard(name);
            m.notices.animate_new_announce(m.Rus("Название шрифта скопировано"));
        };
        rows.push_back({.text = name, .listener = copyName, .font = {name}});
    }
    return rows;
}

}  // namespace moon::rows
