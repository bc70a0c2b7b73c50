/*
 * Drives the author's own list of books by taps and answers to alerts, and checks which copy of a
 * book wins when the device and the server hold different pages. The fixture builds on
 * AuthorOnline. The tests of differing copies put one set of pages on the server, open another on
 * the device, and then open the book from the list or by number. Several tests end by checking
 * that the menu lock is free, since a lock left behind would block the next step.
 */
#include "authoring/author_books.h"
#include "engine/pipeline.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/launcher.h"

namespace moon::test {
namespace {

class OwnBooks : public AuthorOnline {
protected:
    void showList() {
        app.tapImage("polka2.jpg");
        ASSERT_TRUE(app.waitFor(kTestBookName)) << app.describeScreen();
        app.wait(3s);
    }

    /// The server has one page, and the device three that were never uploaded.
    void writeWithoutUploading() {
        // The server's only page has a text that the device's pages lack, so the words on screen
        // tell which copy was opened.
        bookOnServer().pages = R"([{"id":1,"text":"Старое начало","answers":[]}])";
        app.openAsAuthor(corridor(3), kBook);
    }
};

TEST_F(OwnBooks, ADoubleClickStartsOneNewBook) {
    ASSERT_NO_FATAL_FAILURE(showList());
    // The point is taken once, before the first tap, because the tile's text may be gone by the
    // second.
    const Point tile = app.findText("Начать новую книгу").contentBounds().center();
    app.setReactionTime(150ms);
    app.tapAt(tile);
    app.tapAt(tile);
    app.wait(3s);
    // One book was there before and one is new; a second tap that got through would make three.
    ASSERT_EQ(server.library.books.size(), 2u);
    EXPECT_TRUE(app.shows("№" + std::to_string(server.library.books.back().id))) << app.describeScreen();
    EXPECT_FALSE(m().busy.menuLock());
}

TEST_F(OwnBooks, InEnglishATileCountsLikesAndDislikesInOneForm) {
    m().core.CURRENT_LANGUAGE = "en";
    ASSERT_NO_FATAL_FAILURE(showList());
    // The text is sought by its English beginning, so a tile drawn in another language is not
    // taken for a match.
    const std::string info = app.findText("\nLike: ").text();
    EXPECT_NE(info.find("\nLike: 0\nDislike: 0"), std::string::npos) << info;
}

TEST_F(OwnBooks, ANewBookOpenedToReadSaysWhyItCannotBeAndKeepsTheList) {
    ASSERT_NO_FATAL_FAILURE(showList());
    app.tap("Начать новую книгу");
    app.wait(3s);
    ASSERT_TRUE(app.waitFor("Новый квест")) << app.describeScreen();
    app.wait(3s);
    app.tap("Новый квест");
    app.tapImage("read.png");
    ASSERT_TRUE(waitForAlert("нажмите на карандаш")) << app.describeScreen();
    app.dismissAlert();
    app.wait(2s);
    EXPECT_TRUE(app.shows("Мои книги:")) << app.describeScreen();
    EXPECT_FALSE(m().busy.menuLock());

    // The refused reading must leave the tiles usable: the same book is now opened for writing
    // from the same list.
    app.tap("Новый квест");
    app.tapImage("write.png");
    EXPECT_TRUE(app.waitUntil([&] { return m().book.canEdit && m().pipeline.view(); }))
        << app.describeScreen();
}

TEST_F(OwnBooks, TheAuthorChoosesBetweenCopiesThatDiffer) {
    writeWithoutUploading();
    // The question must come up in all three rounds, so neither cancelling nor taking the device's
    // copy may settle the difference. The server's copy is taken last, as it is the one that puts
    // other pages in the place of the device's.
    for (const auto& [button, text] : {std::pair{"Отмена", "Мои книги:"},
                                       {"С устройства", "Комната 1."},
                                       {"С сервера", "Старое начало"}}) {
        // The list is called up in code, because from the second round on the main menu need not
        // be in front.
        m().catalogue.lastAllBooksCommand = ListCommand::MyBooks;
        m().catalogue.showMyBooks();
        app.wait(4s);
        app.tap(kTestBookName);
        app.tapImage("write.png");
        ASSERT_TRUE(waitForAlert("выбирайте 'С устройства'")) << app.describeScreen();
        app.answerAlert(button);
        app.wait(3s);
        EXPECT_TRUE(app.shows(text)) << app.describeScreen();
        // This is expected after "Отмена" too, when the list is what stays on show.
        EXPECT_TRUE(m().book.canEdit);
        EXPECT_FALSE(m().busy.menuLock());
    }
}

TEST_F(OwnBooks, CopiesOfOneLengthAreToldApartByTheirPages) {
    const std::string onDevice = corridor(3);
    std::string edited = onDevice;
    // One digit changes, so both copies are equally long and a comparison of lengths alone would
    // call them the same. The text must be present in the pages: if find() gave npos, replace()
    // would throw.
    edited.replace(edited.find("Комната 2."), std::string("Комната 2.").size(), "Комната 8.");
    app.openAsAuthor(onDevice, kBook);
    // Equal pages come first and must open with no question; then pages that differ by one digit,
    // which must raise it.
    for (const auto& [onServer, asked] : {std::pair{onDevice, false}, {edited, true}}) {
        bookOnServer().pages = onServer;
        m().catalogue.lastAllBooksCommand = ListCommand::MyBooks;
        m().catalogue.showMyBooks();
        app.wait(4s);
        app.tap(kTestBookName);
        app.tapImage("write.png");
        app.wait(4s);
        ASSERT_EQ(app.alert() != nullptr, asked) << app.describeScreen();
        if (asked) {
            EXPECT_TRUE(app.shows("по объёму они равны")) << app.describeScreen();
            app.answerAlert("С устройства");
            app.wait(3s);
        }
        EXPECT_TRUE(app.shows("Комната 1.")) << app.describeScreen();
        // The server's page 2 says 8 in the second round, so a 2 here shows that the device's copy
        // stayed. In the first round both copies say 2.
        EXPECT_EQ(m().bookFiles.readStored(kBook).page(2).text(), "Комната 2.");
        EXPECT_FALSE(m().busy.menuLock());
    }
}

TEST_F(OwnBooks, OpeningByNumberKeepsAnEditThatKeptTheLength) {
    std::string edited = corridor(3);
    edited.replace(edited.find("Комната 2."), std::string("Комната 2.").size(), "Комната 8.");
    bookOnServer().pages = edited;
    app.openAsAuthor(corridor(3), kBook);
    // This way in passes by the list and its tiles, so the copies have to be compared here as
    // well.
    m().launcher.loadExactQuestWithoutInfo(kBook);
    ASSERT_TRUE(waitForAlert("выбирайте 'С устройства'")) << app.describeScreen();
    app.answerAlert("С устройства");
    app.wait(3s);
    EXPECT_EQ(m().bookFiles.readStored(kBook).page(2).text(), "Комната 2.");
}

TEST_F(OwnBooks, ALookAtTheGuideKeepsWorkThatWasNeverUploaded) {
    // The guide is an ordinary book under the number held in the settings, so the server needs a
    // book with that number.
    server.library.addBook({.id = m().settings.guideBook, .name = "Руководство", .pages = corridor(1)});
    writeWithoutUploading();
    choose(app, {"Как писать квесты?"});
    // Saving is refused, so the pages that come back later must be the ones the device had already
    // stored.
    app.answerAlert("НЕ сохранять");
    ASSERT_TRUE(app.waitFor("Руководство")) << app.describeScreen();
    app.wait(3s);
    app.press(Key::Back);
    EXPECT_TRUE(app.waitFor("Комната 1.")) << app.describeScreen();
    // The server's copy ends at page 1, so a stored page 3 proves that it did not replace the
    // device's.
    EXPECT_TRUE(m().bookFiles.readStored(kBook).has(3));
}

}  // namespace
}  // namespace moon::test
