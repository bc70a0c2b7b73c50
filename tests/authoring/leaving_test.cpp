/*
 * Follows an author out of a book by the back key or the menu, with the upload accepted, declined
 * or failing. An edit is left waiting for its delayed save before leaving, and afterwards the
 * server and the restarted app are searched for it. The last test makes sure that the book's right
 * menu does not outlive it.
 */
#include "author_books.h"

namespace moon::test {
namespace {

class AuthorLeaves : public AuthorOnline {
protected:
    AuthorLeaves() { app.openAsAuthor(corridor(4)); }

    /// The second of two saves within a minute waits.
    void editWithASavePending() {
        m().stories.saveStory();
        m().book.page(2).setText("Новая глава");
        m().stories.saveStory();
    }

    std::string storedSecondPage() {
        // A crash gives the app no chance to save on the way out, so what is read next was already
        // on the device.
        app.crashAndRestart();
        m().stories.openBook(kBook);
        m().stories.loadStoryFromHard();
        return m().book.page(2).text();
    }

    bool onOwnList() { return !m().pipeline.view() && !server.requests(kOwnList).empty(); }
};

TEST_F(AuthorLeaves, TheBackKeyRetracesTheHistoryAndThenAsks) {
    // Ends on page 4; three presses retrace 3, 2 and 1, and the fourth finds no history and asks.
    for (int step = 0; step < 3; ++step) app.tap("Дальше");
    for (const std::string_view text : {"Комната 3.", "Комната 2.", "Комната 1."}) {
        app.press(Key::Back);
        EXPECT_TRUE(app.shows(text));
    }
    app.press(Key::Back);
    app.answerAlert("Отмена");
    EXPECT_TRUE(app.shows("Комната 1."));
    EXPECT_FALSE(m().busy.menuLock());
}

TEST_F(AuthorLeaves, ASecondPressDuringThePageChangeIsIgnored) {
    for (int step = 0; step < 3; ++step) app.tap("Дальше");
    // Without a pause both presses fall into the same page change; obeying both would show page 2.
    app.setReactionTime(0ms);
    app.press(Key::Back);
    app.press(Key::Back);
    app.wait(2s);
    EXPECT_TRUE(app.shows("Комната 3."));
}

TEST_F(AuthorLeaves, WithAnUpload) {
    editWithASavePending();
    app.press(Key::Back);
    app.answerAlert("Сохранить");
    EXPECT_NE(bookOnServer().pages.find("Новая глава"), std::string::npos);
    EXPECT_TRUE(onOwnList());
}

TEST_F(AuthorLeaves, WithoutAnUploadButWithTheEditsOnTheDevice) {
    app.tap("Дальше");
    editWithASavePending();
    choose(app, {"Закрыть квест"});
    app.answerAlert("НЕ сохранять");
    EXPECT_TRUE(onOwnList());
    // Declining must send nothing, though the edit is still kept on the device.
    EXPECT_TRUE(server.requests(kUpload).empty());
    EXPECT_EQ(storedSecondPage(), "Новая глава");
}

TEST_F(AuthorLeaves, NotAtAllWhenTheUploadFails) {
    editWithASavePending();
    // Drops repeated attempts too, so a retry cannot succeed.
    server.inject(Fault::Drop, kUpload, TestServer::kAlways);
    app.press(Key::Back);
    app.answerAlert("Сохранить");
    ASSERT_TRUE(waitForAlert("Сервер не ответил"));
    app.answerAlert("OK");
    EXPECT_TRUE(app.waitFor("Комната 1."));
    EXPECT_FALSE(m().busy.menuLock());
    EXPECT_EQ(storedSecondPage(), "Новая глава");
}

TEST_F(AuthorLeaves, AndTakesTheBooksRightMenuAlong) {
    // Makes page 2 the right menu; showing the page again brings it in. Its answer is the "Дальше"
    // that must be gone at the end.
    m().variables.setGlobal(sysvar::side_menu, 2);
    m().pipeline.showPage(AskedBy::Reader, kFirstPage);
    app.wait(1s);
    for (const char* choice : {"НЕ сохранять", "Сохранить"}) {
        SCOPED_TRACE(choice);
        // The first choice has closed the book, so the second opens it again.
        if (!m().pipeline.view()) app.openAsAuthor(corridor(4));
        ASSERT_FALSE(m().right_side_menu.empty());
        // The list comes after the page has gone.
        server.inject(Fault::Hold, kOwnList);
        app.press(Key::Back);
        app.answerAlert(choice);
        app.wait(3s);
        server.release();
        app.wait(5s);
        if (app.alert()) app.answerAlert("OK");
        ASSERT_TRUE(onOwnList());
        // The swipe has to come after the lock is lifted, as a menu that is merely locked would
        // prove nothing.
        ASSERT_TRUE(app.waitUntil([&] { return !m().busy.menuLock(); }, 10s));

        swipeRightMenuOpen(app);
        EXPECT_FALSE(isOpen(m().right_side_menu));
        EXPECT_FALSE(app.shows("Дальше"));
    }
}

}  // namespace
}  // namespace moon::test
