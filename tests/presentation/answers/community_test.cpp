#include <algorithm>

#include "answer_books.h"
#include "online/catalogue/catalogue.h"
#include "online/server/reader_requests.h"
#include "presentation/answers/list/community_entries.h"
#include "shell/main_menu.h"
#include "support/app/with_server.h"
#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

Texts textsOf(const AnswerList& list) {
    Texts texts;
    for (const AnswerListEntry& entry : list.entries) texts.push_back(entry.answer.text());
    return texts;
}

TEST(CommunityEntries, OfferOnlyTheRatingsThatCanStillBeGiven) {
    // A like leaves only the super-like on offer, even with none left, a dislike ends the offers,
    // and a super-like leaves just a line that says so.
    const std::pair<LikeState, Texts> cases[] = {
        {{.superLikesCount = 2}, {"Супер! (2 осталось)", "Нравится", "Плохо"}},
        {{.like = 1}, {"Супер! (0 осталось)"}},
        {{.like = -1}, {}},
        {{.like = 1, .superLike = true}, {"Вы поставили Супер-лайк! "}},
    };
    TestCore test;
    for (const auto& [state, expected] : cases) {
        AnswerList list(test->lua);
        addLikeEntries(list, test->Rus, state);
        EXPECT_EQ(textsOf(list), expected);
    }
}

TEST(CommunityEntries, ReadersGetTheReviewsAndTheAuthorGetsTheNotes) {
    TestEngine test;
    // Options may be a table or JSON text, and broken text counts as none. An answer to the reader
    // outranks the author's mark in b, and the author's mark outranks the moderator's in d. The
    // paid comment and the bare 7 appear in no list. The notes f and g belong to pages 5 and 6:
    // the author sees both, or only f when asking for page 5, and readers see neither.
    const Value comments = test.json(R"([
        {"text": "a", "options": "{broken"},
        {"text": "nameless", "username": ""},
        {"text": "b", "username": "Ира", "target_user": "me", "options": {"id": 1, "is_author": true}},
        {"text": "c", "username": "Ира", "target_user": "other"},
        {"text": "d", "target_user": "other", "options": "{\"is_author\": true, \"is_moderator\": true}"},
        {"text": "e", "options": {"is_moderator": true}},
        {"text": "paid", "options": {"runes": 5}},
        7,
        {"text": "f", "username": "Ян", "options": "{\"id\": 5}"},
        {"text": "g", "username": "Ян", "options": {"id": 6}}])");
    const std::pair<CommentAudience, Texts> cases[] = {
        {{.userId = "me"},
         {"Аноним: \"a\"", "Аноним: \"nameless\"", "Ира ответил(а) на ваш комментарий: \"b\"",
          "Ира ответил(а): \"c\"", "Ответ автора: \"d\"", "Отзыв модератора: \"e\""}},
        {{.page = 5}, {}},
        {{.canEdit = true}, {"Ян: \"f\"", "Ян: \"g\""}},
        {{.canEdit = true, .page = 5}, {"Ян: \"f\""}},
    };
    for (const auto& [audience, expected] : cases) {
        AnswerList list(test.core().lua);
        showComments(list, test.core().Rus, test.core().lua, comments.asTable(), audience);
        EXPECT_EQ(textsOf(list), expected);
    }
}

class CatalogueBook : public testing::Test {
protected:
    CatalogueBook() {
        app.m().storage.saveData(ReaderRequests::kTotalTimeInApp, 3600);
        app.openAsReader(pages, book);
    }
    // Looks only at the fixture's own book, also after another one has been opened; nothing stored
    // gives an empty optional.
    std::optional<std::string> stored(KeySuffix suffix) {
        return app.m().storage.loadData(storyNameOf(book) + suffix);
    }

    // The order of these members matters, since they are built from top to bottom: the server must
    // exist before the book is added to it, the book needs its pages, and the app connects to the
    // server. In the opposite order of destruction the app goes before the server it talks to.
    const std::string pages = bookWith(R"({"id": 3, "text": "Дальше"})");
    StandInServer server;
    const BookId book = server.library.addBook({.name = "Проба", .pages = pages}).id;
    TestApp app{connectedTo(server, library())};
};

TEST_F(CatalogueBook, ALikeAndThenASuperLikeAreStoredAndSent) {
    EXPECT_EQ(captions(app), (Texts{"Вперёд", "Супер! (1 осталось)", "Нравится", "Плохо", "Написать отзыв",
                                    "Другие квесты этого автора"}));
    app.tap("Нравится");
    EXPECT_EQ(stored(book_key::like), "1");
    EXPECT_FALSE(app.shows("Плохо"));

    app.tap("Супер!");
    EXPECT_TRUE(app.shows("Вы поставили Супер-лайк!"));
    EXPECT_EQ(stored(book_key::superLike), "1");
    // The super-like is paid from the single one the reader had, while the plain like before it
    // cost nothing.
    EXPECT_EQ(app.m().profile.superLikesCount(), 0);
    const auto sent = server.requests("try_create_like");
    ASSERT_EQ(sent.size(), 2u);
    // Both marks go to the same path; only this field tells the second from the first.
    EXPECT_EQ(sent[1].field("isSuperLike"), "1");
}

TEST_F(CatalogueBook, TheReviewBoxAndItsRowLieOverNoRating) {
    // The comparisons are strict, so rectangles that merely touch do not overlap.
    const auto overlap = [](const Bounds& a, const Bounds& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        app.turn(orientation);
        app.tap("Написать отзыв");
        app.wait(500ms);
        ASSERT_EQ(app.inputs().size(), 1u);
        const Bounds box = app.inputs().front().contentBounds();
        const Bounds row = app.findText("zorna\nbox").parent().contentBounds();
        for (const char* entry : {"Супер!", "Нравится", "Плохо", "Другие квесты этого автора"}) {
            const Bounds bounds = app.findText(entry).contentBounds();
            EXPECT_FALSE(overlap(bounds, row)) << entry;
            EXPECT_FALSE(overlap(bounds, box)) << entry;
        }
        // The box must be closed before the screen turns, so that the next round opens its own and
        // finds exactly one input.
        app.press(Key::Escape);
        EXPECT_TRUE(app.inputs().empty());
    }
}

/// A mark or a review whose request is out when the app is killed.
class RequestOverAKill : public CatalogueBook {
protected:
    /// The request never reaches the server; the next start finds it well, unless `stillAway`.
    void tapAndKill(std::string_view entry, const std::string& path, bool stillAway = false) {
        // The fault lasts, so that a repeated attempt fails as well. It is lifted before the kill,
        // because the next start may send at once.
        server.inject(Fault::Drop, path, TestServer::kAlways);
        app.tap(entry);
        app.wait(1s);
        if (!stillAway) server.heal();
        app.crashAndRestart();
    }

    // The key disappears when nothing is waiting, so its presence alone is the answer.
    bool waits() { return app.m().storage.loadData("waitingRequests").has_value(); }
};

TEST_F(RequestOverAKill, AMarkIsSentOnceAtTheNextChanceAndNeverPaidTwice) {
    const struct {
        std::string_view tap;
        std::string path;
        bool liked;
        bool superLiked;
        int superLikesLeft;
    } cases[] = {
        {"Нравится", "try_create_like", true, false, 1},
        {"Супер!", "try_create_like", true, true, 0},
        {"Плохо", "try_create_dislike", false, false, 1},
    };
    for (const auto& [tap, path, liked, superLiked, superLikesLeft] : cases) {
        SCOPED_TRACE(tap);
        // The rounds share one book, and a mark left from the round before would take the entry
        // off the page. Marks and the super-like are therefore set back before the book is opened
        // again.
        app.m().storage.saveData(storyNameOf(book) + book_key::like, 0);
        app.m().storage.saveData(storyNameOf(book) + book_key::superLike, 0);
        app.m().profile.superLikesCount.set(1);
        app.m().profile.updateProfile();
        app.openAsReader(pages, book);
        const std::size_t before = server.requests(path).size();
        EXPECT_EQ(app.m().storage.loadData("waitingRequests"), std::nullopt);
        ASSERT_NO_FATAL_FAILURE(tapAndKill(tap, path));

        // The next start finds the server: what waits goes out once, and stays paid for once.
        ASSERT_EQ(server.requests(path).size(), before + 2);
        ASSERT_FALSE(server.library.marks.empty());
        EXPECT_EQ(server.library.marks.back().liked, liked);
        EXPECT_EQ(server.library.marks.back().superLiked, superLiked);
        EXPECT_EQ(app.m().profile.superLikesCount(), superLikesLeft);
        EXPECT_FALSE(waits());
        // One more start and two minutes show that the mark has left the queue for good: the
        // number of requests stays the same.
        app.restart();
        app.wait(2min);
        EXPECT_EQ(server.requests(path).size(), before + 2);
    }
}

// A server that cannot be reached and one that refuses are different things. While it is away the
// mark just waits, without an alert. A 403 is an answer: the mark leaves the queue, the super-like
// returns to the reader and the book's mark goes back to 0.
TEST_F(RequestOverAKill, AMarkWaitsOverAStartWithoutTheServerAndIsTakenBackWhenTheServerRefusesIt) {
    ASSERT_NO_FATAL_FAILURE(tapAndKill("Супер!", "try_create_like", true));
    // The server stays away through the next start and the checks that follow it.
    app.wait(3min);
    EXPECT_TRUE(server.library.marks.empty());
    EXPECT_EQ(app.alert(), nullptr) << app.describeScreen();
    EXPECT_TRUE(waits());

    server.heal();
    // The refusal is set up after heal, so that it is the first answer the waiting mark meets.
    server.answerWith({.status = 403, .body = "Forbidden"}, "try_create_like");
    app.wait(2min);
    EXPECT_FALSE(waits());
    EXPECT_EQ(app.m().profile.superLikesCount(), 1);
    EXPECT_EQ(stored(book_key::superLike), "0");
}

TEST_F(RequestOverAKill, AReviewIsSentAtTheNextChanceUnlessTheServerListsItAlready) {
    const auto listed = [this](const std::string& review) {
        return std::count_if(server.library.comments.begin(), server.library.comments.end(),
                             [&](const auto& c) { return c.text == review; });
    };
    // The server takes the review and its answer never comes; or, as far as the device can tell,
    // it never arrived.
    for (const bool arrived : {true, false}) {
        SCOPED_TRACE(arrived);
        // Each round has its own text, so the review listed in the first cannot be counted in the
        // second.
        const std::string review = arrived ? "Отличный квест" : "Хороший квест";
        app.openAsReader(pages, book);
        server.inject(Fault::Hold, "try_create_comment");
        app.tap("Написать отзыв");
        app.wait(1s);
        ASSERT_FALSE(app.inputs().empty());
        app.type(review);
        app.tapImage("save.png");
        EXPECT_TRUE(waits());
        // The held request did reach the server, so the review is taken off its list to look as if
        // it had never come. The next start must then send it, whereas in the other round it must
        // find it listed and leave it alone. Either way one copy remains.
        if (!arrived) std::erase_if(server.library.comments, [&](const auto& c) { return c.text == review; });
        app.crashAndRestart();
        EXPECT_EQ(listed(review), 1);
        EXPECT_FALSE(waits());
        app.restart();
        app.wait(2min);
        EXPECT_EQ(listed(review), 1);
    }
}

// Here the app stays alive until its attempts run out. Unlike a mark cut off by a kill, this one
// is given up: the reader is told, the price comes back and nothing is left to send, even when the
// server returns.
TEST_F(CatalogueBook, ASuperLikeThatGivesUpComesBackWithItsPrice) {
    server.inject(Fault::Drop, "try_create_like", TestServer::kAlways);
    app.tap("Супер!");
    ASSERT_TRUE(app.waitUntil([&] { return app.alert() && app.shows("Ошибка createNewSuperLike"); }, 60s));
    app.answerAlert("OK");
    EXPECT_EQ(app.m().profile.superLikesCount(), 1);
    EXPECT_EQ(stored(book_key::superLike), "0");
    EXPECT_FALSE(app.m().storage.loadData("waitingRequests"));
    server.heal();
    app.restart();
    app.wait(2min);
    EXPECT_TRUE(server.library.marks.empty()) << "given up, it is not sent later";
}

TEST_F(CatalogueBook, WithNoSuperLikeLeftAPackIsBoughtFirst) {
    app.m().profile.superLikesCount.set(0);
    app.tap("Супер!");
    EXPECT_TRUE(app.shows("Купить 10 супер-лайков за 15 закладок."));
    app.tap("Купить 2 супер-лайка за 5 закладок.");
    app.tap("Да");
    EXPECT_TRUE(app.shows("Супер! (2 осталось)"));
    // Buying the pack gives no super-like to the book; that takes another tap.
    EXPECT_EQ(app.m().book.superLike, 0);
    // The pack cost 5, which was all the reader had.
    EXPECT_EQ(app.m().profile.savesCount(), 0);
}

TEST_F(CatalogueBook, ADislikeIsCountedAndEndsTheOffers) {
    app.tap("Плохо");
    EXPECT_EQ(stored(book_key::like), "-1");
    // Besides the book's mark a separate count of dislikes is kept.
    EXPECT_EQ(stored(book_key::dislikes), "1");
    EXPECT_EQ(server.requests("try_create_dislike").size(), 1u);
    EXPECT_EQ(captions(app), (Texts{"Вперёд", "Написать отзыв", "Другие квесты этого автора"}));
}

// On the first page the review is offered to every reader, but on a later page only this mode adds
// it, as the last entry.
TEST_F(CatalogueBook, ANoteToTheAuthorIsOfferedOnlyInEditorMode) {
    app.tap("Вперёд");
    EXPECT_EQ(captions(app), Texts{"Дальше"});
    app.m().profile.editorMode.set(true);
    redraw(app);
    EXPECT_EQ(captions(app).back(), "Написать отзыв");
}

TEST_F(CatalogueBook, ALinkOpensAnotherBookAndAMissingOneLeadsToTheMenu) {
    const std::string sequelPages = R"([{"id": 1, "text": "Продолжение", "answers":
        [{"id": 1, "text": "В никуда", "targetbookid": 99999}]}])";
    const BookId sequel = server.library.addBook({.name = "Вторая книга", .pages = sequelPages}).id;
    // The link is written into the loaded book, since the sequel gets its number only after the
    // app has opened the first one.
    app.m().book.page(2).answer(1).set(field::targetbookid, sequel);
    app.tap("Вперёд");
    app.tap("Дальше");
    ASSERT_TRUE(app.waitFor("Продолжение")) << app.describeScreen();
    EXPECT_EQ(app.m().book.bookId(), sequel);
    // This is the first book's place, page 2, which stays stored after the reader has moved on to
    // the sequel.
    EXPECT_EQ(stored(book_key::currentPage), "2");

    app.wait(1s);
    // No book has this number, so the reader gets a message and the main menu instead of an empty
    // page.
    app.tap("В никуда");
    EXPECT_TRUE(app.shows("Такого квеста не существует.")) << app.describeScreen();
    EXPECT_TRUE(app.m().mainMenu.menuGroup);
}

TEST_F(CatalogueBook, TheAuthorsOtherBooksTakeThePagesPlace) {
    app.tap("Другие квесты этого автора");
    app.wait(2s);
    EXPECT_FALSE(app.shows("Вперёд"));
    EXPECT_TRUE(app.m().catalogue.booksGroup) << app.describeScreen();
}

TEST_F(CatalogueBook, APreviewLoadsTheBookOnATap) {
    // The preview consists of page 1 alone. Its own answer is replaced by the offer to load, while
    // the ratings stay available.
    app.m().stories.loadPreview(app.m().book.page(1).table());
    redraw(app, {.isNewDemoPage = true});
    EXPECT_EQ(captions(app),
              (Texts{"Нажмите, чтобы загрузить квест.", "Супер! (1 осталось)", "Нравится", "Плохо"}));

    app.setReactionTime(900ms);
    app.tap("Нажмите, чтобы загрузить квест.");
    // While the book loads, this notice takes the place of the ratings too.
    EXPECT_EQ(captions(app), Texts{"Идёт загрузка..."});
    app.wait(2s);
    app.tap("Вперёд");
    // The preview had no second page, so reaching it proves that the whole book has arrived.
    EXPECT_TRUE(app.shows("Вторая страница"));
}

}  // namespace
}  // namespace moon::test
