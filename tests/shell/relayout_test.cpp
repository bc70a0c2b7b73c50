/*
 * Turns the screen while something is open over a page or within it, and checks that it is still
 * there, fits the new width and holds what was typed last. The fixtures start an online reader, an
 * edition with save slots or an author, and boxKinds pairs each with a way to open one input. The
 * first tests run over that whole table with a new app for each kind; the later ones cover
 * overlays, reports, the letter editor and unsaved drafts. Inputs are looked up by their text
 * after a turn, because the page is laid out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "authoring/author_books.h"
#include "core/ui/dialogs.h"
#include "economy/buy_banner.h"
#include "economy/notices.h"
#include "presentation/page/page_screen.h"
#include "shell/menus/menu_driver.h"
#include "support/app/with_server.h"
#include "support/blank_picture.h"

namespace moon::test {
namespace {

// In portrait the first page runs the pictures of page 3 ahead of its own answers, so in landscape
// every entry of it stands in another place.
constexpr std::string_view kPages = R"([
    {"id": 1, "text": "Вступление", "answers": [
        {"id": 1, "text": "", "run": [3], "lua_if": "function lua_if() return not screen.landscape end"},
        {"id": 2, "text": "Имя", "input_var": "name"},
        {"id": 2, "text": "Дальше"}]},
    {"id": 2, "text": "Комната", "answers": [{"id": 1, "text": "Назад"}]},
    {"id": 3, "text": "Картинки", "answers": [
        {"id": 3, "text": "stretch", "url": "http://127.0.0.1:1/street.png"},
        {"id": 3, "text": "very small right", "url": "http://127.0.0.1:1/cat.png"}]}])";

/// The book with its pictures on that server.
std::string pagesOn(TestServer& server) {
    // Works on a copy, since kPages is also used as it stands by the author fixture, where no
    // server answers.
    std::string pages(kPages);
    for (const std::string_view picture : {"/street.png", "/cat.png"}) {
        server.serve(std::string(picture), blankPicture(40, 30));
        const std::string link = "http://127.0.0.1:1" + std::string(picture);
        // Each link occurs once in the text, and has to be there: replace throws when find gives
        // no position.
        pages.replace(pages.find(link), link.size(), server.url(picture));
    }
    return pages;
}

std::vector<std::string> textsOf(const std::vector<TextInput>& inputs) {
    std::vector<std::string> texts;
    texts.reserve(inputs.size());
    for (const TextInput& input : inputs) texts.push_back(input.text());
    return texts;
}

/// A reader of this book from the catalogue, who may write a review.
struct ReaderOnline {
    // The name is set before the profile is updated. The pictures are downloaded before the test
    // starts, so they cannot change the layout halfway through it.
    ReaderOnline() {
        app.m().account.username = "Вера";
        app.m().profile.updateProfile();
        app.openAsReader(pages, book);
        // The caption counts the book's pictures, so it changes if kPages gains or loses one.
        app.tap("Закачать все картинки (2 штук)");
        app.wait(3s);
    }

    // The order of these members matters: the pages need the server's address, the book needs the
    // pages, and the app connects last. Destruction runs the other way, so the app ends before its
    // server does.
    StandInServer server;
    const std::string pages = pagesOn(server);
    const BookId book = server.library.addBook({.name = "Проба", .pages = pages}).id;
    TestApp app{connectedTo(server, library())};
};

/// Its slots are one window over the page, wherever the page's entries stand.
struct ReaderOfTheEdition {
    // Static, because it runs while the fixture's only member is still being made.
    static AppSetup withSlots() {
        AppSetup setup = singleBook(corridor(2));
        setup.settings.booksWithBookmarks = {Edition::kGlassBeacon};
        return setup;
    }

    TestApp app{withSlots()};
};

struct Author {
    Author() { app.openAsAuthor(kPages); }

    TestApp app{library()};
};

/// Each kind of box, editor and window that holds typing, on a page whose answers differ between
/// the orientations.
struct Kind {
    std::string_view name;
    // Gives back the fixture as an owner without a type, so fixtures of different classes fit in
    // one table, and sets the pointer to the app inside it. That pointer is valid only as long as
    // the owner is kept.
    std::function<std::shared_ptr<void>(TestApp*&)> start;
    /// Opens it, and gives the input to type into.
    std::function<TextInput(TestApp&)> open;
    /// Seen while it is open.
    std::string_view shown;
};

// Makes the start function for one kind of fixture. The shared pointer remembers how to destroy
// the real type even after it has become a pointer to void.
template <class Fixture>
std::function<std::shared_ptr<void>(TestApp*&)> starting() {
    return [](TestApp*& app) {
        const auto fixture = std::make_shared<Fixture>();
        app = &fixture->app;
        return fixture;
    };
}

/// The pencil on the plate of that caption.
Image pencilBeside(const TestApp& app, std::string_view caption) {
    const Text text = app.findText(caption);
    Rect plate;
    for (const Node& node : text.parent().children()) {
        if (node == text) break;
        // The plate is the last rectangle before the caption among its siblings, so each new one
        // replaces the one before.
        if (node.kind() == NodeKind::Rect) plate = node.as<Rect>();
    }
    for (const Node& node : plate.parent().children()) {
        const Image image = node.as<Image>();
        // The pencil is told by its file name and by standing at the height of the plate, since
        // every entry that can be edited has the same picture.
        if (image.shown() && image.file().filename() == "edit.png" && std::abs(image.y() - plate.y()) < 1)
            return image;
    }
    return {};
}

TextInput inputHolding(const TestApp& app, std::string_view text) {
    // Wants the whole text to match and takes the first such box, so an empty text finds a box
    // that was just opened. The empty result counts as false, which the tests rely on.
    for (const TextInput& input : app.inputs())
        if (input.text() == text) return input;
    return {};
}

const std::vector<Kind>& boxKinds() {
    // The last text of each entry is never the one being typed. It belongs to the page or window
    // around the box, and shows that the surroundings came back too.
    static const std::vector<Kind> kinds = {
        {"review", starting<ReaderOnline>(),
         [](TestApp& app) {
             app.tap("Написать отзыв");
             return inputHolding(app, "");
         },
         "Написать отзыв"},
        {"reader's input", starting<ReaderOnline>(), [](TestApp& app) { return inputHolding(app, "Имя"); },
         "Дальше"},
        {"save slot's name", starting<ReaderOfTheEdition>(),
         [](TestApp& app) {
             choose(app, {"Сохранить прогресс", "Создать сохранение"});
             return inputHolding(app, "");
         },
         "Сохранить прогресс:"},
        {"answer editor", starting<Author>(),
         [](TestApp& app) {
             app.tap(pencilBeside(app, "Дальше"));
             return inputHolding(app, "Дальше");
         },
         "Вступление"},
        {"page text editor", starting<Author>(),
         [](TestApp& app) {
             app.tap(app.m().page.view().editIcon);
             return inputHolding(app, "Вступление");
         },
         "Имя"},
        {"navigator", starting<Author>(),
         [](TestApp& app) {
             app.tap("Показать навигатор");
             return inputHolding(app, "");
         },
         "Ок"},
    };
    return kinds;
}

TEST(Relayout, EveryBoxEditorAndWindowStaysOpenWithWhatWasTypedLast) {
    for (const Kind& kind : boxKinds()) {
        SCOPED_TRACE(kind.name);
        TestApp* app = nullptr;
        const std::shared_ptr<void> fixture = kind.start(app);
        const PageId page = app->m().book.currentPage.value_or(0);
        const TextInput box = kind.open(*app);
        ASSERT_TRUE(box) << app->describeScreen();
        // What is typed differs from every text in the books, so it identifies the box after the
        // turn.
        app->fillIn(box, "12");

        app->turn(Orientation::Landscape);
        app->wait(1s);
        // The box is found anew by its content, because the earlier handle may belong to a node
        // that has since been drawn again.
        const TextInput turned = inputHolding(*app, "12");
        EXPECT_TRUE(turned) << app->describeScreen();
        // Goes on with the next kind, so one failure does not hide the results of the others.
        if (!turned) continue;
        EXPECT_TRUE(app->shows(kind.shown)) << app->describeScreen();
        app->fillIn(turned, "123");

        app->turn(Orientation::Portrait);
        app->wait(1s);
        const std::vector<std::string> texts = textsOf(app->inputs());
        // After the second turn there must be one box with the newer text and none with the older.
        // This would catch a state saved at the first turn and restored at the second, as well as
        // a box drawn twice.
        EXPECT_EQ(std::ranges::count(texts, "123"), 1) << testing::PrintToString(texts);
        EXPECT_EQ(std::ranges::count(texts, "12"), 0) << "a box kept before never opens over newer typing";
        EXPECT_TRUE(app->shows(kind.shown)) << app->describeScreen();
        EXPECT_EQ(app->m().book.currentPage, page);
    }
}

TEST(Relayout, EscapeStillClosesWhatATurnKeptOpenAndLeavesThePageAlone) {
    for (const Kind& kind : boxKinds()) {
        // The reader's input is a part of the page, not something over it.
        if (kind.name == "reader's input") continue;
        SCOPED_TRACE(kind.name);
        TestApp* app = nullptr;
        const std::shared_ptr<void> fixture = kind.start(app);
        const PageId page = app->m().book.currentPage.value_or(0);
        const TextInput box = kind.open(*app);
        ASSERT_TRUE(box) << app->describeScreen();
        app->fillIn(box, "12");
        app->turn(Orientation::Landscape);
        app->wait(1s);
        // The box must have survived the turn, or finding it closed after Escape would mean
        // nothing.
        ASSERT_TRUE(inputHolding(*app, "12")) << app->describeScreen();

        app->press(Key::Escape);
        app->wait(1s);
        EXPECT_FALSE(inputHolding(*app, "12")) << app->describeScreen();
        // A single press may close only the box. If it also went through to the page, one of these
        // two questions would be on show.
        EXPECT_FALSE(app->shows("Сохранить?") || app->shows("Выход из приложения")) << app->describeScreen();
        EXPECT_EQ(app->m().book.currentPage, page);
    }
}

TEST(Relayout, ADialogStaysInFrontOfWhatATurnDrawsAgainAndKeepsItsInputsHidden) {
    for (const Kind& kind : boxKinds()) {
        SCOPED_TRACE(kind.name);
        TestApp* app = nullptr;
        const std::shared_ptr<void> fixture = kind.start(app);
        const TextInput box = kind.open(*app);
        ASSERT_TRUE(box) << app->describeScreen();
        app->fillIn(box, "12");
        app->m().dialogs.showMessage({.header = "Первый"});
        // The second message waits until the first is answered, which gives two steps at which the
        // inputs have to stay hidden.
        app->m().dialogs.showMessage({.header = "Второй"});
        app->wait(1s);

        app->turn(Orientation::Landscape);
        app->wait(1s);
        // The dialog must be centred on the turned screen, not left at the middle of the portrait
        // one.
        EXPECT_NEAR(app->findText("Первый").contentBounds().center().x, app->m().screen.centerX, 1);
        EXPECT_TRUE(app->inputs().empty()) << testing::PrintToString(textsOf(app->inputs()));
        // Escape must not dismiss the message. If it did, the tap on "Ок" would answer the second
        // one, and "Второй" would no longer be on show below.
        app->press(Key::Escape);
        // A tap reaches what lies in front.
        app->tap("Ок");
        EXPECT_TRUE(app->shows("Второй")) << app->describeScreen();
        EXPECT_TRUE(app->inputs().empty()) << testing::PrintToString(textsOf(app->inputs()));
        app->tap("Ок");
        // Once the last message is answered, the box comes back with its text, although it was
        // hidden during the turn.
        EXPECT_TRUE(inputHolding(*app, "12")) << app->describeScreen();
        EXPECT_TRUE(app->shows(kind.shown)) << app->describeScreen();
    }
}

/// The overlays that tell the reader something over the whole screen.
TEST(Relayout, AnOverlayStaysInFrontOfThePageAndCoversTheTurnedScreen) {
    struct Overlay {
        std::string_view name;
        std::function<void(Main&)> show;
        std::string_view caption;
    };
    const Overlay kinds[] = {
        {"reward",
         [](Main& m) { m.notices.animateSomeObject({.name = "Руна", .imageFileName = "rune.png"}); },
         "Вы получили:"},
        {"buy banner", [](Main& m) { animateBuyBanner(m, {.instant = true}); },
         "Добавьте этот квест в вашу коллекцию"},
    };
    for (const Overlay& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Author author;
        TestApp& app = author.app;
        // After what the opening of the book tells.
        app.wait(5s);
        kind.show(app.m());
        // The turn comes shortly after the overlay starts to show, so it has to carry on over the
        // page that is drawn anew.
        app.wait(300ms);
        app.turn(Orientation::Landscape);
        app.wait(300ms);
        const std::vector<std::string> texts = app.visibleTexts();
        const auto caption = std::ranges::find(texts, kind.caption);
        ASSERT_NE(caption, texts.end()) << app.describeScreen();
        // The page's text has to come before the caption in the list, which puts the overlay in
        // front of the page.
        EXPECT_LT(std::ranges::find(texts, "Вступление"), caption) << app.describeScreen();
        EXPECT_NEAR(app.findText(kind.caption).contentBounds().center().x, app.m().screen.centerX, 1);
        // The point measured lies 5 units from the right edge. A cover that had kept its portrait
        // width would end before it and leave the page bright there.
        const ScreenMetrics& screen = app.m().screen;
        // The page's blue at the edge of the turned screen is dimmed.
        EXPECT_LT(app.pixelAt({screen.real_sw - 5, screen.centerY}).b, 0.2);
    }
}

/// Opens the letter editor over that box, and types at its first letter.
void editByLetters(TestApp& app, const TextInput& box, std::string_view firstLetter) {
    // In a helper, a failed ASSERT leaves only the helper and not the test that called it.
    ASSERT_TRUE(box) << app.describeScreen();
    app.tap(box);
    app.tap("zorna\nbox");
    // Tapping the letter puts the typing position in front of it, so the "!" becomes the first
    // character.
    app.tap(app.findText(firstLetter));
    app.type("!");
}

/// What an author has on show over the page, or in its entries, besides the boxes above.
struct Shown {
    std::string_view name;
    std::function<void(TestApp&)> open;
    /// Seen while it is there, and once it has done what it is for.
    std::function<void(TestApp&)> expectThere;
};

void expectLetterEditorAtFullSize(TestApp& app) {
    const Image save = app.findImage("icon-save.png");
    ASSERT_TRUE(save) << app.describeScreen();
    // A seventh of the scene's width, measured after the turn, so an editor that kept its portrait
    // size would fail here.
    EXPECT_NEAR(save.contentBounds().width(), app->scene.width() / 7, 1);
    // The "!" was typed before the turn and the "?" comes after it. The callers expect "!?" in
    // front of the word, so both the edit and the typing position have to survive.
    app.type("?");
    // Saving closes the letter editor and hands its text to the box beneath, where the callers
    // look for it.
    app.tapImage("icon-save.png");
    EXPECT_FALSE(app.showsImage("icon-save.png"));
}

TEST(Relayout, ReportsAndTheLetterEditorStayAsTheAuthorHadThem) {
    const Shown kinds[] = {
        {"check report", [](TestApp& app) { app.tap("Показать ошибки"); },
         [](TestApp& app) {
             // The report replaces the button that opens it, so the button must not return with
             // the new layout.
             EXPECT_TRUE(app.shows("Напишите больше 10 страниц")) << app.describeScreen();
             EXPECT_FALSE(app.shows("Показать ошибки"));
         }},
        {"pages leading here", [](TestApp& app) { app.tap("Показать страницы, ведущие на эту страницу"); },
         [](TestApp& app) {
             // Page 2 is listed because its only answer leads back to page 1.
             EXPECT_TRUE(app.shows("№ 2 (Комната)")) << app.describeScreen();
             EXPECT_FALSE(app.shows("Показать страницы, ведущие на эту страницу"));
         }},
        {"letter editor over an answer",
         [](TestApp& app) {
             app.tap(pencilBeside(app, "Дальше"));
             editByLetters(app, inputHolding(app, "Дальше"), "Д");
         },
         [](TestApp& app) {
             expectLetterEditorAtFullSize(app);
             EXPECT_TRUE(inputHolding(app, "!?Дальше")) << testing::PrintToString(textsOf(app.inputs()));
         }},
        {"letter editor's back key",
         [](TestApp& app) {
             app.tap(pencilBeside(app, "Дальше"));
             editByLetters(app, inputHolding(app, "Дальше"), "Д");
         },
         [](TestApp& app) {
             // It cancels the edit by letters, and leaves the box beneath open.
             app.press(Key::Escape);
             EXPECT_FALSE(app.showsImage("icon-save.png"));
             // The "!" typed before the turn is dropped with the edit, so the box holds the word
             // as it was.
             EXPECT_TRUE(inputHolding(app, "Дальше")) << testing::PrintToString(textsOf(app.inputs()));
         }},
        {"letter editor over the page text",
         [](TestApp& app) {
             app.tap(app.m().page.view().editIcon);
             editByLetters(app, inputHolding(app, "Вступление"), "В");
         },
         [](TestApp& app) {
             expectLetterEditorAtFullSize(app);
             EXPECT_TRUE(inputHolding(app, "!?Вступление")) << testing::PrintToString(textsOf(app.inputs()));
         }},
    };
    for (const Shown& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A new author for each kind, so that nothing opened or typed carries over to the next.
        Author author;
        TestApp& app = author.app;
        kind.open(app);
        app.turn(Orientation::Landscape);
        app.wait(1s);
        kind.expectThere(app);
        EXPECT_EQ(app.m().book.currentPage, kFirstPage);
    }
}

TEST(Relayout, AnUnsavedPageTextIsKeptButNotSavedByATurn) {
    Author author;
    TestApp& app = author.app;
    app.tap(app.m().page.view().editIcon);
    app.fillIn(inputHolding(app, "Вступление"), "Черновик");
    app.turn(Orientation::Landscape);
    app.wait(1s);
    ASSERT_TRUE(inputHolding(app, "Черновик")) << app.describeScreen();
    // The save button must still be offered, as the draft has not been stored.
    EXPECT_TRUE(app.showsImage("save.png"));
    // The crash drops what was held only in memory. The book is then read from storage, where the
    // old text shows that the turn did not save the draft.
    app.crashAndRestart();
    app.m().stories.openBook(7001);
    app.m().stories.loadStoryFromHard();
    EXPECT_EQ(app.m().book.page(kFirstPage).text(), "Вступление");
}

TEST(Relayout, SwitchingTheAdvancedModeKeepsAnUnsavedAnswer) {
    Author author;
    TestApp& app = author.app;
    app.tap(pencilBeside(app, "Дальше"));
    app.fillIn(inputHolding(app, "Дальше"), "Вперёд");
    // Here the change of mode lays the page out again, with no turn, while the answer's editor is
    // still open with unsaved text.
    choose(app, {"Продвинутый режим", "Да"});
    app.wait(1s);
    EXPECT_TRUE(app.m().profile.hardcoreAuthor());
    EXPECT_TRUE(inputHolding(app, "Вперёд")) << testing::PrintToString(textsOf(app.inputs()));
}

}  // namespace
}  // namespace moon::test
