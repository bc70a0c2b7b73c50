/*
 * Runs the whole app against a local test server and checks how a book's pictures and sounds are
 * fetched: offered on page 1, fetched in the background, or asked for by a single answer. Each
 * test builds a book whose links point at the fixture's server, opens it, and reads the captions
 * on screen. Faults injected into the server decide when a file arrives, so progress and late
 * arrivals can be observed.
 */
#include <algorithm>

#include "answer_books.h"
#include "script/text.h"
#include "support/app/with_server.h"
#include "support/http/test_server.h"

namespace moon::test {
namespace {

class AnswerDownloads : public testing::Test {
protected:
    /// "SERVER" in the answers stands for the server's address.
    std::string book(std::string_view answers) {
        // The server's address is known only at run time, so it is put in after the answers have
        // been wrapped into a book.
        return krumoReplace(bookWith(answers), "SERVER", server.url("")).text;
    }
    // Answers every path with the same picture, sounds included. The file is read through the app,
    // so the app has to exist first.
    void serveFiles(const TestApp& app) { server.serve("/", shippedFile(app, "like.png")); }

    // Three files in all: two pictures and one sound, where "bell" is the sound's name and the
    // link follows it.
    static constexpr std::string_view kPictureAndSound =
        R"({"url": "SERVER/a.png"}, {"url": "SERVER/b.png"}, {"initSounds": ["bell", "SERVER/c.ogg"]})";
    TestServer server;
};

TEST_F(AnswerDownloads, AStrangersBookOffersItsFilesInPlaceOfItsAnswers) {
    TestApp app(library());
    serveFiles(app);
    app.openAsReader(book(kPictureAndSound));
    EXPECT_EQ(captions(app).front(), "Закачать все картинки (2 штук) и музыку (1 штук)");
    EXPECT_FALSE(app.shows("Вперёд"));

    // With b.png held, one file of three is complete, hence 33%. A fetch that ran in parallel
    // would have finished c.ogg as well and shown more.
    server.inject(Fault::Hold, "b.png");
    app.tap("Закачать");
    EXPECT_TRUE(app.shows("Идет загрузка (33% готово)")) << app.describeScreen();
    server.release();
    EXPECT_TRUE(app.waitFor("Вперёд"));
    // One request per file: nothing is fetched twice.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(AnswerDownloads, ADeadLinkIsNotOfferedAgainRightAfterItsDownload) {
    // Declared before the app, so it is destroyed after it.
    const StandInServer probes;
    TestApp app(connectedTo(probes, library()));
    // a.png is left out and so becomes the dead link.
    for (const char* alive : {"/b.png", "/c.ogg"}) server.serve(alive, "anything");
    app.openAsReader(book(kPictureAndSound));
    app.tap("Закачать");
    app.wait(15s);
    ASSERT_TRUE(app.shows("Вперёд")) << app.describeScreen();
    // Drawing the page anew is the moment when the offer could return, since a.png is still
    // missing.
    redraw(app);
    EXPECT_EQ(captions(app).front(), "Вперёд");
}

TEST_F(AnswerDownloads, WithMusicOffOnlyPicturesAreOfferedAndWithNoDownloadNothing) {
    TestApp app(library());
    app.m().profile.disableMusic.set(true);
    app.openAsReader(book(kPictureAndSound));
    EXPECT_EQ(captions(app).front(), "Закачать все картинки (2 штук)");

    // The variable takes effect when the page is next drawn.
    app.m().variables.set("global noDownload", 1);
    redraw(app);
    EXPECT_EQ(captions(app).front(), "Вперёд");
}

TEST_F(AnswerDownloads, TheDefaultBookFetchesInTheBackgroundExceptOnAnOldAndroid) {
    server.serve("/", "anything");
    TestApp app(singleBook(book(kPictureAndSound)));
    EXPECT_EQ(captions(app), Texts{"Вперёд"});
    EXPECT_EQ(server.requests().size(), 3u);

    // The same book on Android 4.4.2 gets a notice and the offer in place of the background fetch.
    AppSetup old = singleBook(book(kPictureAndSound));
    old.system = {.platformName = "android", .osVersion = "4.4.2"};
    TestApp oldApp(old);
    EXPECT_TRUE(oldApp.shows("Ваша версия Android"));
    EXPECT_TRUE(oldApp.shows("Закачать все картинки"));
}

/// Answers every dialog as it comes, and says how many told that the download needs a connection.
int toldOffline(TestApp& app) {
    int told = 0;
    while (app.m().dialogs.activeMessage()) {
        app.wait(1s);
        // Counted before the tap, because the tap closes the dialog. Other messages are answered
        // too but add nothing.
        told += app.shows("Для продолжения загрузки необходимо интернет-соединение.") ? 1 : 0;
        app.tap("Ок");
    }
    return told;
}

TEST_F(AnswerDownloads, OfflineAFetchThatStartsByItselfIsToldOnceAndThePageStaysReadable) {
    struct Case {
        std::string_view fetch;
        std::string_view answers;
        bool onPageTwo;
        std::string_view shownAfter;
    };
    const Case cases[] = {
        {"the book's files, in the background of page 1", kPictureAndSound, false, "Вперёд"},
        {"a page's files", R"({"calculate": true, "contentList": ["SERVER/map.png"]})", true, "Загрузить\n"},
    };
    server.goAway();
    for (const auto& [fetch, answers, onPageTwo, shownAfter] : cases) {
        for (const bool diskFull : {false, true}) {
            SCOPED_TRACE(std::string(fetch) + (diskFull ? ", on a full disk" : ""));
            TestApp app(singleBook(book(answers)));
            // Set after the app has started, and refuses writes alone, so reading still works.
            if (diskFull) {
                app.platform().files.setGate([](FileOperation operation, std::string_view) {
                    return operation != FileOperation::Write;
                });
            }
            if (onPageTwo) app.tap("Вперёд");
            // The first two minutes must bring one message, the next two none: a retry may not
            // nag.
            app.wait(2min);
            EXPECT_EQ(toldOffline(app), 1);
            app.wait(2min);
            EXPECT_EQ(toldOffline(app), 0);
            EXPECT_TRUE(app.shows(shownAfter)) << app.describeScreen();
        }
    }
}

TEST_F(AnswerDownloads, AnAnswerWithAContentListIsTakenOnlyOnceItsFilesAreThere) {
    TestApp app(library());
    serveFiles(app);
    // Both links share one list entry, separated by a space, and still count as two files.
    app.openAsReader(book(R"({"id": 3, "text": "В кино", "contentList": ["SERVER/a.png SERVER/b.png"],
                               "var_add": ["films", 1], "text_color": [1, 0, 0]})"));
    app.tap("Вперёд");
    app.tap("В кино");
    EXPECT_EQ(captions(app), (Texts{"Загрузить\n(2 файлов)",
                                    "Чтобы продолжить, вам необходимо загрузить изображения и звук."}));
    EXPECT_EQ(app.findText("Загрузить\n").color(), (Color{1, 0, 0}));

    app.tap("Загрузить\n");
    // The first tap on the answer and the download itself leave its effects unapplied; the next
    // tap on it applies them.
    EXPECT_EQ(variable(app, "films"), Value());
    app.tap("В кино");
    EXPECT_EQ(variable(app, "films"), Value(1));
    EXPECT_TRUE(app.shows("Третья страница"));
}

TEST_F(AnswerDownloads, APlatesPicturesTakeTheirPlacesWheneverTheyArrive) {
    TestApp app(singleBook(bookWith("")));
    serveFiles(app);
    // The background is held back so that it comes in late, yet must still end up beneath the
    // icon.
    server.inject(Fault::Hold, "ground.png");
    app.m().book.page(2).editAnswers().append(
        app.m().lua.record({{field::id, 3},
                            {field::text, "Ответ"},
                            {field::answerIcon, app.m().lua.list({server.url("/sword.png")})}}));
    // Set before page 2 is shown, as its plates look the picture up.
    app.m().variables.set("global defaultBgAnswerImage", server.url("/ground.png"));
    app.tap("Вперёд");
    server.release();
    app.wait(100ms);

    const Rect plate = plateOf(app, "Ответ");
    const std::vector<Node> nodes = plate.parent().children();
    // Whatever follows the plate among its siblings lies over it: background, icon, then caption.
    const auto above = std::ranges::find(nodes, plate) + 1;
    const Node& ground = above[0];
    const Node& sword = above[1];
    EXPECT_EQ(above[2], app.findText("Ответ"));
    EXPECT_DOUBLE_EQ(ground.width(), plate.width());
    // The icon is sized by the plate's height, not its width: a plate 100 high gets an icon 80
    // wide, centred across it.
    EXPECT_DOUBLE_EQ(sword.width(), 0.8 * plate.height());
    EXPECT_NEAR(sword.x() + sword.width() / 2, plate.x() + plate.width() / 2, 1e-6);
}

}  // namespace
}  // namespace moon::test
