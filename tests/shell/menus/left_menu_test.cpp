/*
 * Works the left side menu of a running app with swipes, taps and long presses, then checks the
 * captions on show, the page reached and what the profile, variables and storage hold.
 * SingleBookMenu begins on page 2 of a one-book edition; LibraryMenu begins in the library and
 * opens the same text as its author, or goes on from there to reading it. The "gold" variable of
 * page 2 is the shared probe: it grows by one whenever the page's calculation runs, so a value of
 * 1 proves that a menu action redrew the page without entering it again. Tests that restart the
 * app check what was stored.
 */
#include <gmock/gmock.h>

#include "core/core.h"
#include "engine/answer_timers.h"
#include "engine/history.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "engine/variables.h"
#include "menu_driver.h"
#include "online/catalogue/catalogue.h"
#include "presentation/page/page_screen.h"
#include "shell/busy_lock.h"
#include "shell/forms/forms.h"
#include "shell/menus/rows/builders.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

// The way into page 2 starts the "lamp" timer and sets two globals, which the reset test needs.
// Page 2 adds 1 to "gold" through an answer that is a calculation, so a second run would leave 2
// where the tests expect 1.
constexpr std::string_view kBook = R"([
  {"id": 1, "text": "Порог", "answers": [
    {"id": 2, "text": "Войти", "launchtimer": ["lamp", 600],
     "var_set": ["global endings", 2, "global fame", 7]}]},
  {"id": 2, "text": "Зал", "answers": [
    {"id": 2, "calculate": true, "var_add": ["gold", 1]}, {"id": 1, "text": "Выйти"}]}])";

// Suits tests that restart the app: Main is asked for through m() at each use, so no reference to
// it is held across a restart.
class SingleBookMenu : public testing::Test {
protected:
    // Every test starts on page 2, with "gold" at 1 and the timer launched.
    SingleBookMenu() { app.tap("Войти"); }
    Main& m() const { return app.m(); }

    TestApp app{singleBook(kBook)};
};

TEST_F(SingleBookMenu, LeadsToTheFirstPageFromAnyOther) {
    swipeLeftMenuOpen(app);
    // ElementsAre wants the exact list in order. The state of a setting is a text of its own below
    // the caption, such as "Включена" under the music row, so a new row or state line changes this
    // list.
    EXPECT_THAT(menuTexts(app), ElementsAre("Размер шрифта", "Первая страница", "Настройки музыки",
                                            "Включена", "Опустить уведомления", "Без изменений", "Язык игры",
                                            "Сбросить прогресс", "Экстренная помощь"));
    app.tap("Первая страница");
    EXPECT_TRUE(app.shows("Порог"));
    // Storage must agree with the screen: the number kept for the book is now 1, the id of the
    // page just reached.
    EXPECT_EQ(m().storage.loadNumber("story1001lastCalcSaved"), 1);
    swipeLeftMenuOpen(app);
    // On the first page itself the row has nowhere to lead, so it is left out.
    EXPECT_THAT(menuTexts(app), Not(Contains("Первая страница")));
}

TEST_F(SingleBookMenu, GoesToTheFontSizesAndBackAndKeepsTheChosenSize) {
    // The sizes take the place of the main rows, which is why the language row must be gone.
    // "Назад" keeps the menu open, so the taps after it need no new swipe.
    choose(app, {"Размер шрифта"});
    EXPECT_THAT(menuTexts(app), Not(Contains("Язык игры")));
    app.tap("Назад");
    app.tap("Размер шрифта");
    app.tap("Гигантский");
    EXPECT_EQ(app.findText("Зал").fontSize(), 48);
    EXPECT_EQ(m().variables.get("gold"), Value(1)) << "the page's calculations ran again";

    // Finding "Зал" after the restart also shows that the book reopened on page 2 and not on its
    // first page.
    app.restart();
    EXPECT_EQ(app.findText("Зал").fontSize(), 48);
}

/// How much of the texts that hold `words` lies within the view, in content units of height.
double heightOnShow(const Node& node, std::string_view words, const Bounds& view) {
    double height = 0;
    // A node that is no text, or whose text lacks the words, adds nothing itself, but its children
    // are still searched.
    if (const Text text = node.as<Text>(); text && text.text().find(words) != std::string::npos) {
        const Bounds bounds = text.contentBounds();
        // The overlap of two spans, never below zero. A text from 100 to 300 in a view from 200 to
        // 500 gives 300 - 200 = 100; a text from 0 to 100 would give 100 - 200 = -100 and counts
        // as 0.
        height += std::max(0.0, std::min(bounds.bottom, view.bottom) - std::max(bounds.top, view.top));
    }
    for (const Node& child : node.as<Group>().children()) height += heightOnShow(child, words, view);
    return height;
}

TEST(LeftMenu, ANewFontSizeKeepsThePartOfTheTextOnShow) {
    std::string text;
    // The escaped backslash puts the two characters \n into the JSON, whose parser turns them into
    // a line break. A raw line break inside a JSON string would not be valid.
    for (int line = 1; line <= 80; ++line) text += "Строка " + std::to_string(line) + ".\\n";
    TestApp app(singleBook(R"([{"id": 1, "text": "Порог", "answers": [{"id": 2, "text": "Войти"}]},
        {"id": 2, "text": ")" +
                           text + R"(", "answers": [{"id": 1, "text": "Выйти"}]}])"));
    app.tap("Войти");
    // The share of the view's height that the numbered lines cover. The view is fetched on each
    // call, so the measure is taken on the page as it stands after the latest size change.
    const auto textOnShow = [&] {
        const ScrollView& view = app.m().page.view().scrollView;
        return heightOnShow(view, "Строка", view.contentBounds()) / view.height();
    };
    choose(app, {"Размер шрифта", "Гигантский"});
    // Scrolls as far down as the page goes. The check that follows makes sure the offset is large,
    // or the sizes below would prove little.
    app.wheel({360, 640}, 1e6);
    ASSERT_LT(app.m().page.view().scrollView.contentPosition().y, -3000)
        << "the text reaches far below the screen";

    // The same text is far shorter in a small size, so an offset of over 3000 carried across
    // unchanged could lie beyond its end and show an empty view. The last size makes the text grow
    // again from there.
    for (const char* size : {"Крошечный", "Микроскопический", "Гигантский"}) {
        SCOPED_TRACE(size);
        choose(app, {"Размер шрифта", size});
        EXPECT_GT(textOnShow(), 0.5);
    }
}

TEST_F(SingleBookMenu, MusicGoesOffInPlaceAndComesOnAtTheFirstPage) {
    // Switching the music off leaves the reader on page 2, while switching it on further down
    // leads to page 1.
    choose(app, {"Настройки музыки", "Да"});
    EXPECT_EQ(m().book.currentPage, 2);
    EXPECT_EQ(m().variables.global(sysvar::disableMusicSetting), Value(1));
    // The setting has this second to reach storage before the crash. The next choice finds a row
    // captioned "Выключена" only if it did.
    app.wait(1s);
    app.crashAndRestart();

    choose(app, {"Выключена", "Да"});
    EXPECT_FALSE(m().profile.disableMusic());
    EXPECT_EQ(m().book.currentPage, 1);
}

TEST_F(SingleBookMenu, TheResetKeepsOnlyTheEternalVariableAlsoAfterARestart) {
    // Without a timer to begin with, the last check of this test would pass without proving
    // anything.
    ASSERT_TRUE(m().answerTimers.find("lamp"));
    // The first round goes as far as the confirmation and cancels there, so "gold" must be
    // untouched. The second round confirms.
    choose(app, {"Сбросить прогресс", "Я хочу сбросить прогресс полностью.", "Отмена"});
    EXPECT_EQ(m().variables.get("gold"), Value(1));
    app.restart();

    choose(app, {"Сбросить прогресс", "Я хочу сбросить прогресс полностью.", "Сбросить прогресс"});
    app.wait(1s);
    EXPECT_TRUE(app.shows("Порог"));
    app.crashAndRestart();
    EXPECT_EQ(m().book.currentPage, 1);
    // One answer set both globals, so the difference between them comes from the reset: "endings"
    // keeps its 2 and "fame" is nil.
    EXPECT_EQ(m().variables.get("global endings"), Value(2));
    EXPECT_TRUE(m().variables.get("global fame").isNil());
    EXPECT_TRUE(m().variables.get("gold").isNil());
    EXPECT_FALSE(m().history.everVisited(2));
    // The timer may be gone or may remain without running; either one counts as reset.
    EXPECT_FALSE(m().answerTimers.find("lamp") && m().answerTimers.find("lamp")->isActive);
}

TEST(LeftMenu, AnotherLanguageReopensTheBookInItsNearestTranslation) {
    // The vault holds an English translation beside the Russian text, and no German one. Choosing
    // Deutsch therefore has to end at "Hall", the English page 2, and not at page 1 or in Russian.
    AppSetup setup = singleBook(kBook);
    setup.vault["story1001_en"] = R"([{"id": 1, "text": "Porch", "answers": [{"id": 2, "text": "Enter"}]},
                                      {"id": 2, "text": "Hall", "answers": [{"id": 1, "text": "Leave"}]}])";
    TestApp app(setup);
    app.tap("Войти");
    choose(app, {"Язык игры", "Deutsch"});
    EXPECT_TRUE(app.shows("Hall"));

    app.restart();
    // The menu's own captions are English by now, so the row is found under its English name.
    choose(app, {"Game language", "Русский"});
    EXPECT_TRUE(app.shows("Зал"));
}

TEST(LeftMenu, SlotsAndTheBookmarkCountFollowTheEditionsBook) {
    // The count is of use only where slots exist and cost bookmarks: it shows for slots that are
    // not free, and is absent when they are free or when there are none.
    const struct {
        bool slots, free, showsCount;
    } editions[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto [slots, free, showsCount] : editions) {
        // Each combination needs its own app, because the settings are filled in before the app is
        // built from them.
        AppSetup setup = singleBook(kBook);
        if (slots) setup.settings.booksWithBookmarks.insert(Edition::kGlassBeacon);
        if (free) setup.settings.booksWithFreeBookmarks.insert(Edition::kGlassBeacon);
        TestApp app(setup);
        swipeLeftMenuOpen(app);
        EXPECT_EQ(app.shows("Сохранить прогресс"), slots);
        EXPECT_EQ(app.shows("Загрузить сохранение"), slots);
        EXPECT_EQ(app.shows("У вас 5 закладок"), showsCount);
    }
}

class LibraryMenu : public testing::Test {
protected:
    // Shows page 2 directly through the pipeline, so tests in author mode and in reading mode
    // start from the same place.
    void openOwnBook() {
        app.openAsAuthor(kBook);
        m.pipeline.showPage(AskedBy::Reader, 2);
        app.wait(1s);
    }

    // Leaves author mode by the button on the page and declines to save, which ends in reading
    // mode, still on page 2.
    void readOwnBook() {
        openOwnBook();
        app.tapImage("read-md.png");
        app.answerAlert("НЕ сохранять");
    }

    TestApp app{library()};
    // Has to stay below app: members are initialised in the order of their declaration, and this
    // reference is taken from the finished app.
    Main& m = app.m();
};

TEST_F(LibraryMenu, CountsBookmarksAndTheHoursToTheBonus) {
    const struct {
        int bookmarks;
        Seconds left;
        const char* text;
    } cases[] = {
        {1, 21h, "У вас 1 закладка\nДо бонуса: 21 час"},
        {3, 11h + 59min, "У вас 3 закладки\nДо бонуса: 11 часов"},
        {21, 2h, "У вас 21 закладок\nДо бонуса: 2 часа"},
        {0, 59min, "У вас 0 закладок\nДо бонуса: меньше часа"},
    };
    for (const auto& [bookmarks, left, text] : cases) {
        m.profile.savesCount.set(bookmarks);
        // Places the last bonus so that exactly `left` remains of a 24 hour wait. For 21 hours
        // left, it lies 3 hours in the past.
        m.profile.lastTimeGetBookmarks.set((m.clock.sinceEpoch() - 24h + left).count());
        // The rows are built straight from the profile, with no menu opened. Hours are rounded
        // down, so 11 hours 59 minutes read as 11, and anything under one hour gets words in place
        // of a number.
        EXPECT_EQ(rows::amountOfBookmarks(m).at(0).text, text);
    }
    m.core.CURRENT_LANGUAGE = "en";
    EXPECT_THAT(rows::amountOfBookmarks(m).at(0).text, testing::StartsWith("You have"));
}

TEST_F(LibraryMenu, AnAdEarnsABookmarkOnceInThreeMinutes) {
    readOwnBook();
    const double before = m.profile.savesCount();
    choose(app, {"Получить закладку"});
    ASSERT_TRUE(app.waitFor("Закладки x 1"));
    app.wait(10s);
    EXPECT_TRUE(app.shows("Зал"));
    // The ad must not bring the page in anew, or its calculation would have made this 2.
    EXPECT_EQ(m.variables.get("gold"), Value(1));

    choose(app, {"Получить закладку"});
    // Of the 180 seconds, 10 passed in the wait and some more in the steps around it, which leaves
    // between 160 and 169. Matching just the first two digits allows for that spread.
    EXPECT_TRUE(app.shows("Новая закладка будет доступна через 16"));
    EXPECT_EQ(m.profile.savesCount(), before + 1);
}

TEST_F(LibraryMenu, HidingABookAlsoDislikesIt) {
    readOwnBook();
    // Puts the rows for hiding a book into the menu directly, without the way that leads to them.
    m.side_menu.setRows(rows::hideQuest(m));
    choose(app, {"Скрыть квест"});
    // The same caption is tapped twice, the second time with a shorter reaction time, and the
    // checks come after both taps.
    app.setReactionTime(300ms);
    app.tap("Скрыть квест");
    EXPECT_TRUE(m.profile.checkHide(*m.book.bookId()));
    EXPECT_EQ(m.storage.loadNumber(m.book.key(book_key::dislikes)), 1);
}

TEST_F(LibraryMenu, AnAuthorSwitchesToReadingAndBack) {
    openOwnBook();
    choose(app, {"В режим читателя"});
    // Cancelling the question about saving also cancels the change of mode.
    app.answerAlert("Отмена");
    EXPECT_TRUE(m.book.canEdit);

    app.tapImage("read-md.png");
    app.answerAlert("НЕ сохранять");
    EXPECT_FALSE(m.book.canEdit);
    EXPECT_EQ(m.book.currentPage, 2);
    // One run of the calculation is all that may remain after the whole switch, however often the
    // page was drawn.
    EXPECT_EQ(m.variables.get("gold"), Value(1));

    choose(app, {"В режим автора"});
    EXPECT_TRUE(m.book.canEdit);
    swipeLeftMenuOpen(app);
    EXPECT_THAT(menuTexts(app), IsSupersetOf({"В режим читателя", "Опубликовать"}));
}

TEST_F(LibraryMenu, AuthorModeTradesATranslationForTheOwnText) {
    // Stores a translation under the key of the author's own book. Its page 1 has no answers, so
    // it differs from the own text in more than its words.
    ASSERT_TRUE(m.storage.saveData("story7001_en", R"([{"id": 1, "text": "Threshold", "answers": []},
        {"id": 2, "text": "Hall", "answers": [{"id": 1, "text": "Leave"}]}])"));
    readOwnBook();
    m.core.CURRENT_LANGUAGE = "en";
    // Reads the book again from storage, which now picks the English text because the language was
    // changed just before.
    m.stories.loadStoryFromHard();
    app.wait(1s);
    ASSERT_TRUE(app.shows("Hall"));

    // An author edits the original, so entering the mode has to load the Russian text again
    // although the language stays English.
    choose(app, {"To author mode"});
    EXPECT_TRUE(app.shows("Зал")) << app.describeScreen();
    EXPECT_EQ(m.book.loaded(), Loaded::Whole);
}

TEST_F(LibraryMenu, AnAuthorStaysWhileTheBookCannotBeUploaded) {
    openOwnBook();
    app.tapImage("read-md.png");
    // No lock is held while the question waits, so the answer below is free to act.
    ASSERT_TRUE(m.busy.isntLocked());
    // This app has no server connected to it, unlike the online test below, so the upload cannot
    // succeed. Leaving author mode depends on it, and canEdit stays true.
    app.answerAlert("Сохранить");
    EXPECT_TRUE(m.book.canEdit);
}

TEST_F(LibraryMenu, ChoosingAGenreReturnsToTheAuthorsRows) {
    openOwnBook();
    choose(app, {"Укажите жанр", "Сказка"});
    EXPECT_THAT(menuTexts(app), Contains("Жанр: Сказка"));
    // The row shows the translated name, while the profile keeps the language-neutral key.
    EXPECT_EQ(m.profile.currentEditGenre(), "fairytale");
}

TEST_F(LibraryMenu, NightModeDarkensThePageUnlessItsAuthorForbids) {
    openOwnBook();
    choose(app, {"Ночной режим", "Да"});
    // A high red part means light letters, as a dark page needs.
    EXPECT_GT(app.findText("Зал").color().r, 0.5);

    // The block is a global variable of the book, so it is set here as a script would set it. The
    // row then explains itself and no longer asks whether to switch the mode off.
    m.variables.setGlobal(sysvar::blockNightMode, 1);
    choose(app, {"Ночной режим"});
    EXPECT_TRUE(app.shows("заблокировал ночной режим"));
    EXPECT_FALSE(app.shows("Вы хотите его отключить?"));
}

TEST_F(LibraryMenu, SortingTakesAFieldAndThenADirection) {
    m.side_menu.applyLayout(MenuLayout::ShowBooksAuthor);
    choose(app, {"Сортировка квестов", "По алфавиту", "Назад"});
    // Going back before a direction is picked changes nothing: the direction still stands under
    // the number field, and none has appeared under the alphabet.
    EXPECT_THAT(menuTexts(app), ElementsAre("Назад", "По номеру", "По убыванию", "По состоянию публикации",
                                            "По алфавиту", "По лайкам"));
    app.tap("Назад");
    EXPECT_EQ(m.side_menu.layout(), MenuLayout::ShowBooksAuthor);
    // The menu is still open after "Назад", so these rows are tapped without a swipe.
    for (const char* row : {"Сортировка квестов", "По лайкам", "По возрастанию"}) app.tap(row);
    EXPECT_THAT(m.profile.sortQuests().values(), ElementsAre("likes", "<"));
}

TEST_F(LibraryMenu, ALongPressOnTheCardsOpensTheTestersRows) {
    m.side_menu.applyLayout(MenuLayout::ShowBestBooks);
    swipeLeftMenuOpen(app);
    app.longPress("Коллекционные карты");
    app.tap("Случайный JSON");
    app.tap("Включить");
    // The testers' rows are still in place when the menu is opened again, with the state now
    // reading as switched on.
    swipeLeftMenuOpen(app);
    EXPECT_THAT(menuTexts(app), ElementsAre("Назад", "Случайный JSON", "Включено"));
    app.tap("Назад");
    EXPECT_EQ(m.side_menu.layout(), MenuLayout::ShowBestBooks);
}

TEST_F(LibraryMenu, AnotherServerTakesTheRussianShelvesAway) {
    m.side_menu.applyLayout(MenuLayout::ShowBestBooks);
    choose(app, {"Выбрать сервер", "Українська"});
    app.wait(2s);
    EXPECT_EQ(m.profile.languageServer(), "uk");
    // Proves that the menu is open and filled. With a closed menu there would be no texts, and the
    // absences checked next would hold for the wrong reason.
    EXPECT_THAT(menuTexts(app), Contains("Выбрать сервер"));
    for (const char* row : {"Лучшие квесты", "Коллекционные карты", "Группа Вконтакте"}) {
        EXPECT_THAT(menuTexts(app), Not(Contains(row)));
    }
}

TEST_F(LibraryMenu, OpensTheGroupAndEndsTheApp) {
    app.wait(3s);  // Past the start-up notice, which would show on a Sunday too.
    // Four days after the default date is a Sunday, when this row is offered. The date changes
    // before the layout is applied, so the rows are made for that day.
    app.clock().setDate(ManualClock::kDefaultDate + 4 * 24h);
    m.side_menu.applyLayout(MenuLayout::ShowBestBooks);
    choose(app, {"Воскресный спойлер"});
    EXPECT_THAT(app.openedUrls(), ElementsAre(m.settings.groupLink));
    choose(app, {"Выход", "Да"});
    EXPECT_TRUE(m.system.exitRequested());
}

TEST(LeftMenu, ATurnKeepsTheListThatWasOpen) {
    // One list is opened from a form and the other from the menu itself, so both the list and its
    // way back have to survive the turn.
    const struct {
        std::string_view name;
        AppSetup setup;
        std::function<void(TestApp&)> open;
        std::string_view seen;
    } cases[] = {
        {"the genres from the registration form", library(),
         [](TestApp& app) {
             app.m().forms.showLoginWindow(AccountForm::Registration);
             app.wait(1s);
             app.tapImage("world-md.png");
         },
         "Фэнтези"},
        {"the font sizes over a page", singleBook(kBook),
         [](TestApp& app) { choose(app, {"Размер шрифта"}); }, "Гигантский"},
    };
    for (const auto& [name, setup, open, seen] : cases) {
        SCOPED_TRACE(name);
        TestApp app(setup);
        open(app);
        ASSERT_TRUE(app.shows(seen)) << app.describeScreen();
        // Taken before the first turn and compared after each one, so order and state lines must
        // match as well as the captions.
        const std::vector<std::string> rows = menuTexts(app);
        for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            app.turn(orientation);
            app.wait(1s);
            EXPECT_TRUE(isOpen(app.m().side_menu));
            EXPECT_EQ(menuTexts(app), rows);
        }
        // Its way back still leads to where the list was opened from.
        app.tap("Назад");
        app.wait(1s);
        EXPECT_TRUE(isOpen(app.m().side_menu));
        // The menu stays open but shows other rows, which means "Назад" left the list and did not
        // close the drawer.
        EXPECT_FALSE(app.shows(seen)) << app.describeScreen();
    }
}

/// Page 1 names page 2 as the right menu.
constexpr std::string_view kMenuBook = R"([
  {"id": 1, "text": "Порог", "answers": [
    {"id": 1, "calculate": true, "var_set": ["global side_menu", 2]}, {"id": 2, "text": "Войти"}]},
  {"id": 2, "text": "Зал", "answers": [{"id": 1, "text": "Карта"}]}])";

TEST(LeftMenuOnline, TheWaysToOtherBooksLeaveNothingOfThisOneBehind) {
    ShippedServer server;
    TestApp app(connectedTo(server, library()));
    Main& m = app.m();
    const auto hide = [&] {
        app.openAsReader(kMenuBook);
        m.side_menu.setRows(rows::hideQuest(m));
        choose(app, {"Скрыть квест"});
        app.setReactionTime(300ms);
        app.tap("Скрыть квест");
        // Both ways run in the same app, so the longer reaction time is put back for the next one.
        app.setReactionTime(1200ms);
    };
    const auto guide = [&] {
        app.openAsAuthor(kMenuBook);
        // Names page 2 as the right menu by hand, as the calculation on page 1 does, so that there
        // is a menu that could be left behind.
        m.variables.setGlobal(sysvar::side_menu, 2);
        m.pipeline.showPage(AskedBy::Reader, kFirstPage);
        app.wait(1s);
        choose(app, {"Как писать квесты?"});
        app.answerAlert("НЕ сохранять");
    };
    // Each way is paired with the server request for the list it leads to, so that this one
    // request can be held back.
    const struct {
        const char* list;
        std::function<void()> leave;
    } ways[] = {{"get_all_books", hide}, {"get_authors_books", guide}};
    for (const auto& [list, leave] : ways) {
        SCOPED_TRACE(list);
        // The list comes after the page has gone.
        server.inject(Fault::Hold, list);
        // With the list held, the old page is gone while nothing has replaced it. The menu lock
        // must clear once the answer is released, and the right menu must not offer the old book's
        // row.
        leave();
        app.wait(3s);
        server.release();
        ASSERT_TRUE(app.waitUntil([&] { return !m.busy.menuLock(); }, 10s));
        EXPECT_FALSE(m.pipeline.view());

        swipeRightMenuOpen(app);
        EXPECT_FALSE(app.shows("Карта"));
    }
}

}  // namespace
}  // namespace moon::test
