/*
 * Draws the screen that offers to go on with the last open book, and leads from it into the story
 * or the main menu. `continueQuest` opens the window with two buttons and, when a book is open,
 * its cover, its animation and a caption. Both buttons go through `leaveContinueScreen`, which
 * closes the window, ends the cover's script and only then runs the chosen step. The sandbox is
 * shared through `Main`, so it is reset before the cover's script starts and again after the
 * screen has closed.
 */
#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "shell/main_menu.h"
#include "shell/start/cover_animation.h"
#include "shell/start/start_screens.h"
#include "shell/start/startup.h"

// The continue screen of `StartScreens`.
namespace moon {
namespace {

constexpr Size kCanvasSize{250, 340};
constexpr Milliseconds kScreenDelay = 100ms;
constexpr Milliseconds kSundayNoticeDelay = 2000ms;

// Needs an open book, because the id is dereferenced. A vault book is read from the shipped pages;
// otherwise a translation wins over the stored pages, except in edit mode, where `translation`
// stays empty and the stored text is used.
std::optional<CoverAnimation> animationOf(const Main& m, BookOrigin origin) {
    const BookId book = *m.book.bookId();
    const Pages translation = m.book.canEdit ? Pages() : m.bookFiles.readTranslation(book);
    const Pages pages = origin == BookOrigin::Vault ? m.bookFiles.readShipped(book)
                        : translation               ? translation
                                                    : m.bookFiles.readStored(book);
    return CoverAnimation::parse(pages.page(kFirstPage).text());
}

// The profile's cover comes first. A missing or empty one falls back to the link stored under the
// book's key, and to an empty string when there is none either.
std::string coverLink(const Main& m) {
    const std::string link = m.profile.cover().value_or("");
    return link.empty() ? m.storage.loadData(m.book.key(book_key::cover)).value_or("") : link;
}

/// A script that stopped the last run would stop the next one too, so its author gets the book back
/// in the mode in which scripts do not run.
void rescueAuthor(Main& m) {
    if (m.storage.loadData(book_key::last::RFLC) != "1" || !m.profile.isOwnBook(*m.book.bookId())) return;
    m.book.canEdit = true;
    m.storage.saveData(book_key::last::canEdit, "yes");
    // Takes the mark back, so one stopped run leads to one rescue.
    m.storage.saveData(book_key::last::RFLC, "0");
}

}  // namespace

void StartScreens::continueQuest(BookOrigin origin) {
    m.startup.clearLoadCaption();
    continueScreen_.open([this, origin](const Group& content) {
        continueScreen_.addButton(m.Rus("Выйти в меню"),
                                  [this] { leaveContinueScreen([this] { m.mainMenu.showMainMenu(); }); });
        continueScreen_.addButton(m.Rus("Продолжить"), [this, origin] { resume(origin); });
        if (m.book.isOpen()) drawLastBook(content, origin);
    });
}

void StartScreens::drawLastBook(const Group& content, BookOrigin origin) {
    const ScreenMetrics& screen = m.screen;
    const double coverWidth = screen.sw / 3;
    const Group info = Group::create(content);
    if (const auto cover = m.downloads.fileOf(coverLink(m))) {
        Image::create(info, *cover, {.width = coverWidth, .anchor = anchor::kTop});
    }

    const auto animation = animationOf(m, origin);
    Container canvas;
    if (animation) {
        canvas = Container::create(
            info, {.width = kCanvasSize.width, .height = kCanvasSize.height, .anchor = anchor::kTop});
        // The script draws in a fixed space of 250 by 340, and the scale fits it to a third of the
        // screen: with `sw` at 1500 the cover is 500 wide and the scale is 2.
        canvas.setScale(coverWidth / kCanvasSize.width);
    }

    Text::create(info, {.text = m.Rus("Последний открытый квест:\n") + m.book.name + "\n" +
                                std::to_string(*m.book.bookId()),
                        .y = info.childCount() == 0 ? 0 : info.height() + 2 * screen.shx,
                        .width = 0.8 * screen.sw,
                        .anchor = anchor::kTop,
                        .fontSize = 1.1 * screen.defaultFontSize,
                        .align = Align::Center});
    continueScreen_.placeAboveButtons(info);

    // Has to come before `play`, so that it ends what ran earlier and not the script just started.
    m.sandbox.reset();
    if (animation) animation->play(m, canvas);
}

void StartScreens::resume(BookOrigin origin) {
    leaveContinueScreen([this, origin] {
        if (origin == BookOrigin::Vault) {
            m.catalogue.lastAllBooksCommand = ListCommand::BestOnly;
            m.catalogue.bestBooksVaultMode = true;
            m.stories.loadStoryFromVault();
        } else {
            // `Startup::routeWithoutBook` takes a "0" found at the next start to mean that this
            // run ended before it showed a page.
            m.storage.saveData(book_key::last::lastLaunch, "0");
            // Comes before the load, so that the story starts with the mode already switched.
            rescueAuthor(m);
            m.stories.loadStoryFromHard();
        }
    });
    m.startup.showLoadCaption(origin == BookOrigin::Vault ? RouteMark::ContinueShipped
                                                          : RouteMark::ContinueLocal);
}

void StartScreens::leaveContinueScreen(Callback next) {
    continueScreen_.close([this, next = std::move(next)] {
        // The cover's script ends with its screen.
        m.sandbox.define("coverCanvas", {});
        m.sandbox.reset();
        // The wait begins once the window has closed. `next` is copied into the timer's closure
        // because it runs after this callback has returned.
        m.timers.after(kScreenDelay, [this, next] {
            next();
            m.startup.clearLoadCaption();
        });
        m.timers.after(kSundayNoticeDelay, [this] { createSundaySpoilerDialog(); });
    });
}

}  // namespace moon
