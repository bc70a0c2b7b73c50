/*
 * Checks how the shelves behave as a screen: which tiles are drawn, where they stand after a drag,
 * a turn or a toast, and when they repaint or ask the server. Some tests hand the catalogue a
 * made-up answer, others put a book on the server and reach it from the main menu as a reader
 * would. Taps and waits go through the app, while sizes, timers and the lock are read straight
 * from its core. Because much depends on motion, the waits are part of what is tested, and
 * shortening one can make a check look at the wrong moment.
 */
#include <functional>

#include <gtest/gtest.h>

#include "core/core.h"
#include "economy/notices.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"
#include "online/catalogue/quick_books.h"
#include "online/server/server_client.h"
#include "platform/files.h"
#include "shell/busy_lock.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

constexpr std::string_view kPages = R"([
    {"id": 1, "text": "У реки", "answers": [{"id": 2, "text": "Плыть"}]},
    {"id": 2, "text": "На острове", "answers": [{"id": 3, "text": "Копать"}]},
    {"id": 3, "text": "Сундук", "answers": [{"id": 4, "text": "Открыть"}]},
    {"id": 4, "text": "Пусто", "answers": [{"id": 5, "text": "Уплыть"}]},
    {"id": 5, "text": "Снова дома", "answers": []}])";

class ShelvesScreen : public testing::Test {
protected:
    /// "Том 1." and so on.
    static std::vector<CatalogueEntry> volumes(int count) {
        std::vector<CatalogueEntry> entries;
        // Numbers start at 1, so a count of 0 gives an empty list. The full stop in the name
        // matters to searches: "Том 2." is not found inside "Том 20.".
        for (BookId id = 1; id <= count; ++id)
            entries.push_back({.id = id, .name = "Том " + std::to_string(id) + "."});
        return entries;
    }

    void show(const CatalogueAnswer& answer) {
        m.catalogue.showBooks(answer);
        // Long enough for the shelves to come in and for the toast that follows them to go, so
        // that places are measured at rest.
        app.wait(20s);
    }

    bool inView(std::string_view text) const {
        const Text found = app.findText(text);
        const Bounds bounds = found.contentBounds();
        // The text must lie wholly on the screen: one cut off by an edge does not count, and
        // neither does one that is not drawn.
        return found && bounds.left >= 0 && bounds.right <= m.screen.real_sw && bounds.top >= 0 &&
               bounds.bottom <= m.screen.sh;
    }

    void browse() {
        app.tapImage("polka3.jpg");
        app.tap("Все жанры");
    }

    void open(std::string_view name) {
        app.wait(3s);
        app.tap(name);
        app.tapImage("read.png");
        app.wait(3s);
    }

    void loadIsland() {
        server.library.addBook({.name = "Остров", .pages = std::string(kPages)});
        browse();
        open("Остров");
        app.tap("Нажмите, чтобы загрузить квест.");
        app.wait(3s);
    }

    // The server must outlive the app that is connected to it, and the reference to the core can
    // be taken only once the app exists, so this order must be kept.
    StandInServer server;
    TestApp app{connectedTo(server, library())};
    Main& m = app.m();
};

TEST_F(ShelvesScreen, TheMouseReachesEveryTileAndBarAndNothingBeyond) {
    show({.shelves = {{"featured", volumes(20)}}});
    EXPECT_FALSE(app.findText("Том 20.")) << "far tiles are not drawn";
    // Each drag goes 580 to the left, 8700 in all. Dragging on after the end is reached must leave
    // the last tile in view.
    for (int drags = 0; drags < 15; ++drags) app.drag({650, 250}, {70, 250});
    EXPECT_TRUE(inView("Том 20."));
    EXPECT_FALSE(app.findText("Том 1.")) << "far tiles are freed";

    show({.kind = CatalogueAnswer::Kind::OneAuthor, .books = volumes(40)});
    // The wheel is turned far beyond the length of the list both ways, so it must stop at the last
    // book and then at the bars on top.
    app.wheel({360, 640}, 1e6);
    EXPECT_TRUE(inView("Том 40."));
    app.wheel({360, 640}, -1e6);
    EXPECT_TRUE(inView("Скрывать купленные: Выкл"));
    EXPECT_TRUE(inView("Том 1."));
    // The link must be the only address opened, which also proves that none of the drags and wheel
    // turns was taken for a tap on it.
    app.tapAt({360, 6 * m.screen.shx});
    EXPECT_EQ(app.openedUrls(), std::vector{m.settings.groupLink});
}

TEST_F(ShelvesScreen, AtRestTheyNeitherRepaintNorWakeTheApp) {
    const auto wakings = [&] {
        int count = 0;
        const Milliseconds end = app.clock().elapsed() + 10s;
        // Goes from one due timer to the next, so each waking is counted once, until none is due
        // within the 10 s. Waiting at least 1 ms keeps the clock moving when a timer is already
        // overdue.
        for (auto due = m.timers.nextDue(); due && *due <= end; due = m.timers.nextDue(), ++count)
            app.wait(std::max(*due - app.clock().elapsed(), 1ms));
        return count;
    };
    app.wait(20s);
    const int atTheMainMenu = wakings();
    // Out of step with the app's own timers, which would hide a poll.
    app.wait(130ms);
    show({.shelves = {{"featured", volumes(10)}}});
    const auto revision = m.scene.revision();
    // The main menu's own count is the measure, and a difference of 2 allows for timers that fall
    // just inside or outside the 10 s.
    EXPECT_NEAR(wakings(), atTheMainMenu, 2);
    // The count above let 10 s pass, so an unchanged revision means that nothing was repainted in
    // that time.
    EXPECT_EQ(m.scene.revision(), revision);
}

TEST_F(ShelvesScreen, StandBelowEveryToastAndGoBackOnceItHasGone) {
    const auto title = [&] { return app.findText("Выбор редакции:").contentBounds(); };
    const auto coveredBy = [&](std::string_view toast) {
        const Bounds band = app.findText(toast).parent().contentBounds();
        const Bounds words = title();
        // Height alone is not enough: a toast beside the column covers nothing. With a band from 0
        // to 300 across and a title that starts at 400, the second condition still holds but the
        // third fails.
        return words.top < band.bottom && words.left < band.right && words.right > band.left;
    };
    // Called directly, because the 20 s that show() waits would outlast the toast this test is
    // about.
    m.catalogue.showBooks(CatalogueAnswer{.shelves = {{"featured", volumes(3)}}});
    ASSERT_TRUE(app.waitFor("Нет новых сообщений", 5s));
    app.wait(300ms);
    EXPECT_FALSE(coveredBy("Нет новых сообщений"));
    // The bars have slid up meanwhile.
    app.wait(500ms);
    EXPECT_FALSE(coveredBy("Нет новых сообщений"));

    // In landscape the toast lies beside the column, which stays where it is.
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        app.turn(orientation);
        app.wait(5s);
        const Bounds atRest = title();
        m.notices.animate_new_announce("Список квестов обновлён ");
        app.wait(300ms);
        EXPECT_FALSE(coveredBy("Список квестов обновлён"));
        // One comparison states both rules: in portrait the title must have moved out of the
        // toast's way, in landscape it must not have moved at all.
        EXPECT_EQ(title() == atRest, orientation == Orientation::Landscape);
        // The tap sends the toast away early, and the title must then return to exactly the place
        // where it stood before.
        app.tap("Список квестов обновлён");
        app.wait(300ms);
        EXPECT_EQ(title(), atRest);
    }

    // A turn with a toast on show: once laid out anew, they hear where it lies now.
    const double landscapeTop = title().top;
    app.turn(Orientation::Portrait);
    app.wait(5s);
    m.notices.animate_new_announce("Список квестов обновлён ");
    ASSERT_TRUE(app.waitFor("Список квестов обновлён", 3s));
    // With no pause around the turn, the toast is still on show when the new layout stands.
    app.setReactionTime(0ms);
    app.turn(Orientation::Landscape);
    app.wait(800ms);
    ASSERT_TRUE(app.shows("Список квестов обновлён"));
    // The loop above ended in landscape with its toast gone, so this is the place at rest. A title
    // still lowered for the portrait toast would stand elsewhere.
    EXPECT_EQ(title().top, landscapeTop);
}

TEST_F(ShelvesScreen, ACoverThatIsNoPictureIsFetchedAgain) {
    const CatalogueAnswer answer{
        .shelves = {{"new", {{.id = 1, .name = "Том", .cover = server.url("/1.png")}}}}};
    server.serve("/1.png", *m.platform.files.read(Directory::Bundle, "book-old.png"));
    // Only the first reply is spoilt, so the tile falls back to its texts, and a later visit can
    // get the real picture.
    server.inject(Fault::Garble, "/1.png");
    show(answer);
    EXPECT_TRUE(app.shows("№1"));

    for (int visit = 0; visit < 2; ++visit) {
        show(answer);
        EXPECT_FALSE(app.shows("№1")) << "the cover hides the texts";
    }
    // The shelves are shown three times but ask twice: once for the spoilt cover and once for the
    // good one, which then serves the third visit.
    EXPECT_EQ(server.requests("/1.png").size(), 2u);
}

TEST_F(ShelvesScreen, ABookOpenedAgainGoesOnWhereItWasLeft) {
    loadIsland();
    // Four answers lead from page 1 to page 5, so the place to be found again is as far from the
    // start as the book allows.
    for (const char* answer : {"Плыть", "Копать", "Открыть", "Уплыть"}) app.tap(answer);
    app.press(Key::Back);
    app.press(Key::Back);
    open("Остров");
    app.tap("Продолжить");
    EXPECT_TRUE(app.shows("Снова дома")) << app.describeScreen();
}

TEST_F(ShelvesScreen, ThoseKeptUnderABookAreLaidOutAnewAfterATurn) {
    loadIsland();
    // The shelves were laid out for portrait and are hidden by the book during the turn, so they
    // have to be laid out for landscape when they come back.
    app.turn(Orientation::Landscape);
    app.wait(2s);
    app.press(Key::Back);
    app.wait(3s);
    EXPECT_TRUE(inView("Остров")) << app.describeScreen();
    EXPECT_LT(app.findText("Остров").contentBounds().width(), 20 * m.screen.shx);
}

TEST_F(ShelvesScreen, ATurnKeepsEachOfThemOnShowAndAsksNothingAgain) {
    server.library.addBook({.name = "Остров", .pages = std::string(kPages)});
    const struct {
        std::string_view screen;
        Callback open;
        std::string_view sign;
    } screens[] = {
        {"best", [this] { app.tapImage("polka.jpg"); }, "Фантастика"},
        {"a genre's", [this] { browse(); }, "Остров"},
        {"cards", [this] { app.tapImage("polka4.jpg"); }, "Главное меню"},
        {"the author's own", [this] { show({.kind = CatalogueAnswer::Kind::MyBooks, .books = volumes(3)}); },
         "Том 2."},
    };
    for (const auto& [screen, open, sign] : screens) {
        SCOPED_TRACE(screen);
        open();
        app.wait(3s);
        ASSERT_TRUE(app.shows(sign)) << app.describeScreen();
        // Counted once the screen has come, so a turn that fetched the list again would raise the
        // number.
        const std::size_t asked = server.requests().size();
        // Turning there and back also leaves the app in portrait for the next screen in the table.
        for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            app.turn(orientation);
            app.wait(3s);
            EXPECT_TRUE(inView(sign)) << app.describeScreen();
            EXPECT_FALSE(app.shows("Писать свои квесты")) << "not back at the main menu";
        }
        EXPECT_EQ(server.requests().size(), asked);
        app.press(Key::Back);
        app.wait(2s);
        EXPECT_TRUE(app.shows("Писать свои квесты")) << "the back key still leads home";
    }
}

TEST_F(ShelvesScreen, ABooksButtonTakesATapWhileTheShelvesSlideUpUnderIt) {
    const BookId island = server.library.addBook({.name = "Остров", .pages = std::string(kPages)}).id;
    m.catalogue.showBooks(CatalogueAnswer{.shelves = {{"featured", {{.id = island, .name = "Остров"}}}}});
    app.setReactionTime(0ms);
    // The shelves have come in, and rise a little 1.4 s after they came.
    app.wait(1250ms);
    app.tap("Остров");
    app.wait(150ms);
    const Bounds button = app.findImage("read.png").contentBounds();
    // The point is fixed before the move. The press begins 1250 + 150 = 1400 ms after the shelves
    // were asked for and lasts 120 ms, so the button slides while it is held down.
    app.longPressAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2}, 120ms);
    EXPECT_TRUE(app.waitFor("Нажмите, чтобы загрузить квест.", 3s));
}

TEST_F(ShelvesScreen, AGarbledListOfTheAuthorsOtherBooksLeavesNoEmptyScreen) {
    loadIsland();
    server.inject(Fault::Garble, "get_authors_books");
    app.tap("Другие квесты этого автора");
    ASSERT_TRUE(app.alert());
    app.dismissAlert();
    EXPECT_TRUE(app.shows("Больше квестов онлайн")) << app.describeScreen();
    EXPECT_FALSE(m.busy.menuLock());
    // The list was never shown, so no book may stay remembered as the one to go back to from it.
    EXPECT_FALSE(m.catalogue.previosBookId);
}

TEST_F(ShelvesScreen, ABookThatIsNeitherHereNorReachableIsNotCalledLoaded) {
    // The book is on record as bought but its pages are not on the device, and the server is gone
    // as well, so there is nowhere to load it from.
    m.profile.boughtBooks().set("77", 1);
    m.server.serverNotAvailable = true;
    server.goAway();
    m.launcher.launchBook({.v = {.id = 77, .name = "Том"}});
    EXPECT_TRUE(app.waitFor("Сервер не ответил", 30s));
    // Takes the whole 30 s on purpose: the message must not come late either.
    EXPECT_FALSE(app.waitFor("загружена из памяти", 30s));
    EXPECT_EQ(app.alert(), nullptr) << "the views that the launch counts are nobody's question";
    EXPECT_TRUE(app.shows("Больше квестов онлайн"));
}

TEST_F(ShelvesScreen, AWaitTakenWhileTheyComeInOrABookLoadsIsLeftToItsOwner) {
    const std::pair<const char*, std::function<void()>> screens[] = {
        {"shelves",
         [&] {
             m.catalogue.showBooks(CatalogueAnswer{.shelves = {{"featured", volumes(2)}}});
         }},
        {"a shipped book", [&] { m.launcher.launchBook({.v = {.id = 1003, .name = "Маяк"}}); }},
    };
    for (const auto& [screen, begin] : screens) {
        SCOPED_TRACE(screen);
        begin();
        app.wait(500ms);
        // Despite its name, isntLocked() hands out a hold on the lock. The test keeps it as a
        // later owner would, while the screen begun above is still finishing.
        const BusyHold later = m.busy.isntLocked();
        ASSERT_TRUE(later);
        app.wait(3s);
        // The shipped book must really have opened, or the check of the holder would say nothing
        // about a finished load. The shelves open no book.
        EXPECT_TRUE(m.book.isOpen() || std::string_view(screen) == "shelves");
        EXPECT_EQ(m.busy.holder(), later);
        // Gives the hold back, so that the second screen can start and a new hold can be had.
        m.busy.lockOut(later);
    }
}

TEST_F(ShelvesScreen, EntriesOfAnyShapeAreShownOrLeftOut) {
    server.answerWith({.body = R"({"sold": [null, 1, "x", [], {"id": "../1"}, {"id": -1}],
        "new": [{"id": 9, "name": "Кривой", "state": 99, "likes": [], "len": 1e300, "cover": {}, "genre": 5,
                 "first_page": {"id": [], "text": {}, "answers": [3, {"id": {}}]}}]})"},
                      "get_all_books");
    browse();
    open("Кривой");
    // Number 9 alone is usable: the entries under "sold" have no proper number and are left out.
    // It is shown although its likes, cover and first page hold values of the wrong type and its
    // length is 1e300.
    EXPECT_EQ(m.quickBooks.howManyQuickBooks(), 1);
    EXPECT_TRUE(app.shows("Нажмите, чтобы загрузить квест.")) << app.describeScreen();
}

}  // namespace
}  // namespace moon::test
