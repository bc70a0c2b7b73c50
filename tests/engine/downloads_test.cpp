/*
 * Checks how a book's pictures and sounds are found, fetched and stored, and how an author's
 * pictures are accepted. The Downloading fixture joins an engine to a local test server; tests
 * give the server a fault, start the queue, move the clock with app.wait and then compare the
 * progress percentages, the requests received and the files kept. Time matters throughout, because
 * the queue starts late and gives up on files by timeout.
 */
#include <gmock/gmock.h>

#include "support/blank_picture.h"
#include "support/engine/test_engine.h"
#include "support/http/test_server.h"

namespace moon::test {
namespace {

using testing::ElementsAre;

// Opens page 2 of a three-page chain against a server whose "/" entry also answers paths that were
// not set up, such as "/a", with the text "bytes". The server is declared before the engine, so it
// is destroyed after it and outlives the engine's requests.
class Downloading : public testing::Test {
protected:
    Downloading() {
        server.serve("/", "bytes");
        app.setPages(chainOfPages(3));
        app.visit(2);
    }

    void start(std::initializer_list<std::string_view> paths) {
        std::string list;
        // One blank follows each link, the last included, because the number of links, and with it
        // each percentage, depends on the blanks.
        for (const std::string_view path : paths) list += server.url(path) + " ";
        app->downloads.downloadAllImagesOrSoundsFromCurrentPages(
            {.listener = [this](int percent) { progress.push_back(percent); }, .downloadList = list});
    }

    bool has(std::string_view path) const { return app->downloads.fileOf(server.url(path)).has_value(); }

    /// Serves a picture of that size and gives its address.
    std::string pictureLink(int width, int height) {
        // The size is part of the path, so pictures of different sizes can be served side by side
        // and also get different file names on the device.
        const std::string path = "/" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        server.serve(path, blankPicture(width, height));
        return server.url(path);
    }

    TestServer server;
    TestEngine app;
    std::vector<int> progress;
};

TEST(Content, IsFoundInEveryFieldThatNamesIt) {
    // Everything from the first question mark on is dropped, as are colons, slashes, blanks and
    // line breaks.
    EXPECT_EQ(nameForImages("https://example.com/a b/\nc.png?size=2?"), "httpsexample.comabc.png");
    // There are two links here, but the doubled blank raises the count to three.
    EXPECT_EQ(howManyURLsInList("a  b "), 3);

    // The shelf lists book 1001, which puts its content in Documents; book 5 is not on it and uses
    // Temporary.
    TestEngine app({.vault = {{"best.json", R"({"shelf": [{"id": "1001"}]})"}}});
    app.setPages(R"([{"id": 1, "answers": [
        {"initSounds": ["sea", "s1", "wind", "s2"], "widget": ["w", "w1", "t", "v", "w2", "t"],
         "var_str_set": ["global theme", "t.png", "global background", "none", "name", "n.png"],
         "bgAnswerImage": ["bg"], "answerIcon": ["icon"], "answerImage": ["img", "option"], "url": "u.jpg"},
        {"url": "https://example.com/", "answerImage": ["img"]}]}])");
    // Only places that name content count: the second entry of answerImage, a theme of "none", the
    // variable called name and a url without a picture's ending are left out. The list keeps
    // repeats, so img appears twice.
    EXPECT_THAT(contentOf(app->book.pages(), {.images = true, .icons = true, .sounds = true}),
                ElementsAre("u.jpg", "img", "icon", "bg", "w1", "w2", "t.png", "s1", "s2", "img"));
    EXPECT_EQ(app->downloads.howManyImagesOrSoundsInCurrentPages(ContentKind::Images), 6);
    EXPECT_EQ(app->downloads.howManyImagesOrSoundsInCurrentPages(ContentKind::Sounds), 2);

    EXPECT_EQ(app->downloads.contentDirectory(), Directory::Documents);
    app->stories.openBook(5);
    EXPECT_EQ(app->downloads.contentDirectory(), Directory::Temporary);
}

TEST_F(Downloading, AMissingFileIsReportedTwiceAndThenPassesNineTimes) {
    const auto countChecks = [this](std::string_view link) {
        std::string results;
        for (int check = 0; check < 13; ++check) {
            results += app->downloads.checkLoadingContentInList(link) ? '+' : '-';
        }
        return results;
    };
    // A plus means that the check let the file pass. Two reports and nine passes make a cycle of
    // eleven checks, so the twelfth and thirteenth report again.
    EXPECT_EQ(countChecks("gone.png"), "--+++++++++--");

    // Counts that a full disk refuses are kept for the run, or every check would report the file.
    app.platform().files.setGate(
        [](FileOperation operation, std::string_view) { return operation != FileOperation::Write; });
    EXPECT_EQ(countChecks("lost.png"), "--+++++++++--");
}

TEST_F(Downloading, FetchesWhatIsMissingFromTheLastPageToTheFirst) {
    for (const PageId page : {1, 2, 3}) {
        app->book.page(page).answer(1).set(field::url, server.url("/" + std::to_string(page) + ".png"));
    }
    // The file must be stored under the name that nameForImages makes from the link, or the queue
    // would not recognise it and would ask for page 2's picture too.
    ASSERT_TRUE(
        app.platform().files.write(Directory::Temporary, nameForImages(server.url("/2.png")), "there"));
    EXPECT_FALSE(app->downloads.checkLoadingPicturesOrSounds(ContentKind::Images));

    app->downloads.downloadAllImagesOrSoundsFromCurrentPages(
        {.listener = [&](int percent) { progress.push_back(percent); }, .downloadImages = true});
    // The queue begins 500 ms after the call; until then the listener has heard only the 0.
    app.wait(499ms);
    EXPECT_THAT(progress, ElementsAre(0));
    app.wait(1ms);
    // The picture already on the device still counts as a step: three links give 33, 66 and 100
    // with only two requests.
    EXPECT_THAT(progress, ElementsAre(0, 33, 66, 100));
    EXPECT_THAT(server.requests(), ElementsAre(testing::Field(&Request::path, "/3.png"),
                                               testing::Field(&Request::path, "/1.png")));
    EXPECT_TRUE(app->downloads.checkLoadingPicturesOrSounds(ContentKind::Images));
}

TEST_F(Downloading, WaitsForASlowFileButSkipsOneThatNeverBegins) {
    app.becomeAuthor();
    server.inject(Fault::Hold, "/silent");
    server.inject(Fault::Stall, "/slow");
    start({"/silent", "/slow", "/last"});
    app.wait(20s);
    // The silent file has been given up and counted as the first third, while the slow one, whose
    // reply has begun, still holds the queue.
    EXPECT_THAT(progress, ElementsAre(0, 33));
    EXPECT_TRUE(app.shows("по адресу \"" + server.url("/silent") + "\", ссылка"));

    // The skipped file's late end must not start a second run of the queue.
    server.release("/silent");
    app.wait(1s);
    // A second run would have asked for "/last" by now, making three requests.
    EXPECT_EQ(server.requests().size(), 2u);
    server.release("/slow");
    app.wait(1s);
    EXPECT_THAT(progress, ElementsAre(0, 33, 66, 100));
    EXPECT_TRUE(has("/slow"));
}

TEST_F(Downloading, SkipsAFailedFileWhileOnline) {
    server.answerWith({.status = 404, .body = "no"}, "/error");
    server.inject(Fault::HalfBody, "/half");
    start({"/error", "/half", "/good"});
    app.wait(11s);
    EXPECT_THAT(progress, ElementsAre(0, 33, 66, 100));
    // Each of the two failures asks whether the network is there; as it is, the queue goes on. The
    // half-received file is not kept.
    EXPECT_EQ(app.above.count("checkInternet"), 2);
    EXPECT_FALSE(has("/error") || has("/half"));
    EXPECT_TRUE(has("/good"));
}

TEST_F(Downloading, StopsAndShowsThePageAgainWhenTheNetworkHasGone) {
    server.goAway();
    app.above.online = false;
    start({"/a", "/b"});
    app.wait(20s);
    EXPECT_THAT(progress, ElementsAre(0));
    // One arrival comes from the fixture's visit, the other from showing the page again after the
    // stop.
    EXPECT_THAT(app.above.arrivals, ElementsAre(Arrival::Standard, Arrival::Rect));
    EXPECT_TRUE(app.shows("необходимо интернет-соединение"));
}

TEST_F(Downloading, APageShowAbandonsTheQueueButNotTheFileUnderWay) {
    server.inject(Fault::Stall, "/a");
    start({"/a", "/b"});
    app.wait(1s);
    // The visit must come while "/a" is stalled, so that one file is under way and the other still
    // waits. The file is stored afterwards, but the listener hears nothing more.
    app.visit(3);
    server.release();
    app.wait(10s);
    EXPECT_TRUE(has("/a"));
    EXPECT_FALSE(has("/b"));
    EXPECT_THAT(progress, ElementsAre(0));
}

TEST_F(Downloading, FetchAsksOnceForAFileAndTellsWhoeverStillWaits) {
    std::vector<bool> results;
    const auto note = [&](const std::optional<std::filesystem::path>& file) {
        results.push_back(file.has_value());
    };
    Lifetime leaving;
    app->downloads.fetch(server.url("/a"), leaving, note);
    app->downloads.fetch(server.url("/a"), {}, note);
    // Renewing the lifetime silences the first caller without cancelling the request it shares
    // with the second.
    leaving.renew();
    app.wait(1ms);
    // The file is stored by now, so the callback runs before fetch returns and no second request
    // is made.
    app->downloads.fetch(server.url("/a"), {}, note);
    EXPECT_THAT(results, ElementsAre(true, true));
    EXPECT_EQ(server.requests().size(), 1u);

    app->downloads.fetch("file:///etc/passwd", {}, note);
    app.wait(10ms);
    EXPECT_THAT(results, ElementsAre(true, true, false));
}

TEST_F(Downloading, TheBooksPicturesAreTakenOnlyAtAFittingSize) {
    struct Case {
        void (ImageSetters::*set)(const std::string&);
        std::string link;
        std::string_view outcome;
    };
    // The pairs sit on both sides of each limit: a cover must be exactly 250 by 340, and a
    // background must be less than 1000 wide.
    const Case cases[] = {
        {&ImageSetters::loadAndCheckCover, pictureLink(250, 340), "Обложка успешно загружена."},
        {&ImageSetters::loadAndCheckCover, pictureLink(250, 341), "Неправильный размер."},
        {&ImageSetters::loadAndCheckBg, pictureLink(999, 999), "Фон успешно загружен."},
        {&ImageSetters::loadAndCheckBg, pictureLink(1000, 10), "Слишком большое изображение."},
        {&ImageSetters::loadAndCheckPage, pictureLink(720, 460), "Страницы успешно загружены."},
        {&ImageSetters::loadAndCheckPage, "no address", "При загрузке произошла неизвестная ошибка."},
    };
    app.becomeAuthor();
    for (const auto& [set, link, outcome] : cases) {
        (app->imageSetters.*set)(link);
        app.answerDialog("Ок");
        EXPECT_TRUE(app.waitFor(outcome)) << outcome;
        app.answerDialog("Ок");
    }
    // The refused cover, background and page picture came after the accepted ones and must not
    // have replaced them.
    EXPECT_EQ(app.core().profile.cover(), cases[0].link);
    EXPECT_EQ(app.above.uploads.size(), 1u);
    EXPECT_EQ(app.above.draws.back().customs.bgImg, cases[2].link);
    EXPECT_EQ(app.above.draws.back().customs.pageImg, cases[4].link);

    app->imageSetters.loadAndCheckBg("");
    EXPECT_EQ(app.above.draws.back().customs.bgImg, std::nullopt);
}

TEST_F(Downloading, SettingAnAnswersPictureAlwaysComesBackToThePage) {
    app.becomeAuthor();
    // Fills the list of used pictures to its limit of 50, so that the next one has to push an old
    // one out.
    for (int used = 0; used < 50; ++used) app.core().profile.used_images().append(std::to_string(used));
    const std::string largest = pictureLink(1000, 1000);
    const std::pair<std::string, std::string_view> cases[] = {
        {largest, "Изображение установлено"},
        {largest, "Изображение установлено"},
        {pictureLink(1001, 10), "Слишком большое изображение."},
        {server.url("/text.png"), "Произошла ошибка."},
        {"no address", "Произошла ошибка."},
    };
    for (const auto& [link, outcome] : cases) {
        // This copy of the hold is still in scope when locked is read below, so the lock has to be
        // released by the call itself and not by the end of the block.
        const BusyHold hold = app.above.isntLocked();
        app->imageSetters.loadAndCheckPageImg(link, app->book.page(2).answer(1), 2, hold);
        app.wait(1s);
        EXPECT_TRUE(app.shows(outcome)) << link;
        EXPECT_TRUE(app->pipeline.view());
        EXPECT_FALSE(app.above.locked);
        // Without this, the alert of one case could satisfy the next, as the first two expect the
        // same text.
        app.dismissAlert();
    }
    // The three failures after it leave the last good picture in the stored book.
    EXPECT_EQ(app->bookFiles.readStored(TestEngine::kBook).page(2).answer(1).imageUrl(), largest);
    const Table used = app.core().profile.used_images();
    // The newest picture goes to the front and "0" moves to second place. Setting the same picture
    // twice adds it once, and the size stays 50.
    EXPECT_THAT((Values{used.get(1), used.get(2), used.size()}),
                ElementsAre(Value(largest), Value("0"), Value(50)));
}

}  // namespace
}  // namespace moon::test
