/*
 * Checks what the back key does to a reader: in the single-book edition it leads to page 1 and
 * stays there, in the library a further press leaves the book. Small books written as JSON are
 * opened in a test app, walked by tapping captions, and then judged by the screen, the variables,
 * the history and the storage. The key is also pressed in the middle of page changes, which must
 * still run to their end.
 */
#include "authoring/top_controls.h"

#include "author_books.h"
#include "engine/open_book.h"
#include "shell/menus/right_menu.h"

namespace moon::test {
namespace {

/// Page 1 names page 5 as the right menu, which the reader never reaches.
constexpr std::string_view kHouse = R"([
  {"id": 1, "text": "Комната 1.", "answers": [
    {"id": 1, "calculate": true, "var_set": ["global side_menu", 5]}, {"id": 2, "text": "Дальше"}]},
  {"id": 2, "text": "Комната 2.", "answers": [{"id": 3, "text": "Дальше"}]},
  {"id": 3, "text": "Комната 3.", "answers": [{"id": 4, "text": "Дальше"}]},
  {"id": 4, "text": "Комната 4.", "answers": [{"id": 1, "text": "Дальше"}]},
  {"id": 5, "text": "", "answers": [{"id": 2, "text": "Карта"}]}])";

void walkToTheFourthRoom(TestApp& app) {
    // Goes 1, 2, 3, 4 and leaves the three history entries that the tests below count on.
    for (int step = 0; step < 3; ++step) app.tap("Дальше");
}

TEST(ReaderBackKey, InTheSingleBookEditionLeadsToTheFirstPageAndNeverOut) {
    TestApp app(singleBook(kHouse));
    Main& m = app.m();
    walkToTheFourthRoom(app);
    // The first press comes from page 4, the second from page 1, where it must neither exit nor
    // shorten the history.
    for (int press = 0; press < 2; ++press) {
        app.press(Key::Back);
        EXPECT_TRUE(app.shows("Комната 1."));
        EXPECT_EQ(m.storage.loadNumber(m.book.key(book_key::lastCalcSaved)), 1);
        EXPECT_EQ(m.history.size(), 3) << "page 1 offers to go on from where the reader was";
        EXPECT_FALSE(m.system.exitRequested());
    }
    // The kept history is what makes this answer lead back to page 4.
    app.tap("Продолжить");
    EXPECT_TRUE(app.shows("Комната 4."));
}

/// Page 2 sets its variable on arrival; each answer leads on to page 3 after a wait of its own.
constexpr std::string_view kCellar = R"([
  {"id": 1, "text": "Комната 1.", "answers": [{"id": 2, "text": "Дальше"}]},
  {"id": 2, "text": "Комната 2.", "answers": [
    {"calculate": true, "var_set": ["gold", 5]},
    {"id": 3, "text": "Шагнуть"},
    {"id": 3, "text": "Уснуть", "blackout": true},
    {"id": 3, "text": "Купить ключ", "paid_answer": ["Ключ", 1], "var_add": ["keys", 1]},
    {"id": 3, "text": "Смотреть рекламу", "showAd": true, "var_add": ["keys", 1]}]},
  {"id": 3, "text": "Подвал.", "answers": [{"id": 1, "text": "Наверх"}]}])";

TEST(ReaderBackKey, WaitsForAPageChangeThatHasBegun) {
    struct Case {
        std::string_view answer;
        bool paid;
        /// From the tap, or from "Да", to the key.
        Milliseconds key;
    };
    // Some answers come twice, so that the key falls into an earlier and a later stage of the same
    // change.
    const Case cases[] = {
        {"Шагнуть", false, 40ms},           {"Уснуть", false, 1s},
        {"Уснуть", false, 4400ms},          {"Купить ключ", true, 240ms},
        {"Смотреть рекламу", false, 400ms}, {"Смотреть рекламу", false, 2200ms},
    };
    for (const auto& [answer, paid, key] : cases) {
        SCOPED_TRACE(testing::Message() << answer << " " << key.count() << " ms");
        TestApp app(singleBook(kCellar));
        app.tap("Дальше");
        // Set after the first tap, so that no pause of the helper is added to the delay under
        // test.
        app.setReactionTime(0ms);
        app.tap(answer);
        if (paid) {
            // The purchase has to be confirmed first; `key` then counts from "Да".
            app.wait(1s);
            app.tap("Да");
        }
        app.wait(key);
        app.press(Key::Back);
        // Leaves time for a slow change to finish, so a late return to page 1 would show as well.
        app.wait(10s);

        Main& m = app.m();
        EXPECT_TRUE(app.shows("Подвал.")) << app.describeScreen();
        // A cancelled change would leave 2 here, and a key that was obeyed 1.
        EXPECT_EQ(m.book.currentPage, 3);
        EXPECT_EQ(m.variables.get("gold"), Value(5));
        // The paid and the advertised answer add 1 to a variable not yet set. 1 and not 2 shows
        // that the key did not run the answer twice; the other two answers leave it unset.
        EXPECT_EQ(m.variables.get("keys"),
                  answer.starts_with("Шагнуть") || answer.starts_with("Уснуть") ? Value() : Value(1));
        // Page 2 set this on arrival, and it must have reached the storage as well as memory.
        EXPECT_EQ(m.storage.loadTable(m.book.key(book_key::vars))["gold"], Value(5));
    }
}

// Starts each test on page 1 with a history of three, having gone back there from page 4, so the
// next press of the key is the one that may leave.
class LibraryReader : public testing::Test {
protected:
    LibraryReader() {
        app.openAsReader(kHouse);
        walkToTheFourthRoom(app);
        app.press(Key::Back);
    }

    bool inTheBook() const { return app.m().pipeline.view() && app.shows("Комната 1."); }

    TestApp app{library()};
    Main& m = app.m();
};

TEST_F(LibraryReader, LeavesTheBookFromTheFirstPageByTheBackKeyOrTheMenu) {
    ASSERT_TRUE(inTheBook());
    ASSERT_EQ(m.history.size(), 3);
    // Must hold beforehand, or finding the menu empty after leaving would prove nothing.
    ASSERT_FALSE(m.right_side_menu.empty());
    const std::function<void()> ways[] = {[&] { app.press(Key::Back); },
                                          [&] { choose(app, {"Закрыть квест"}); }};
    for (const auto& leave : ways) {
        // The first way has closed the book, so the second needs it opened anew.
        if (!m.pipeline.view()) app.openAsReader(kHouse);
        // Raised by hand so that false afterwards can be put down to leaving.
        m.run.FIRSTLAUNCH = true;
        leave();
        app.wait(15s);
        EXPECT_FALSE(m.pipeline.view());
        EXPECT_FALSE(m.run.FIRSTLAUNCH);
        EXPECT_TRUE(m.right_side_menu.empty());
        EXPECT_EQ(m.variables.global(sysvar::userInQuest), Value(0));
        EXPECT_FALSE(m.busy.menuLock()) << "the screen that follows takes over";
    }
}

TEST_F(LibraryReader, StaysInTheBookWhileTheAppIsBusy) {
    ASSERT_TRUE(m.busy.isntLocked());
    app.press(Key::Back);
    app.wait(5s);
    EXPECT_TRUE(inTheBook());
}

}  // namespace
}  // namespace moon::test
