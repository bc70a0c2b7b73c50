/*
 * Checks the report an author gets before offering a book for testing or publication, and the
 * short annotation a reader sees. Both walk the pages from the first along their answers. The
 * report also sets flags: whether testing and publication are forbidden, which pages lead to the
 * current one, and which page with a problem comes next. Each test builds a book from a chain of
 * pages, adds the answers that matter and runs the check anew, since the results describe the book
 * as it was at the last check.
 */
#include <gmock/gmock.h>

#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class Checking : public testing::Test {
protected:
    // Adds to the answers that the page already has, so the chain itself stays whole.
    void addAnswer(PageId page, std::string_view answer) {
        app->book.page(page).editAnswers().append(app.json(answer));
    }

    TestEngine app{{.edition = Edition::multiBook(), .documents = {{"profile", "{}"}}}};
};

TEST_F(Checking, TheNumberOfPagesDecidesWhatIsAllowed) {
    struct Case {
        int pages;
        bool forbidTest;
        bool forbidPublication;
        std::string ending;
    };
    // Testing needs more than 10 pages and publication more than 20, so each limit is tried with
    // the last number that fails and the first that passes.
    const Case cases[] = {
        {10, true, true, "Напишите больше 10 страниц, чтобы начать готовиться к тестированию."},
        {11, false, true, "больше 20 страниц.\n\nНе обнаружено ошибок, можно ТЕСТИРОВАТЬ квест!"},
        {20, false, true, "можно ТЕСТИРОВАТЬ квест!"},
        {21, false, false,
         "Начало проверки:\n\nУ вас: 21 страниц\n\nОбнаружено: 0 ошибок\n\nНе обнаружено ошибок, можно "
         "публиковать квест."},
    };
    for (const Case& expected : cases) {
        app.setPages(chainOfPages(expected.pages));
        EXPECT_THAT(app->check.lookForMissing(), EndsWith(expected.ending));
        EXPECT_EQ(app->check.forbidTest(), expected.forbidTest) << expected.pages;
        EXPECT_EQ(app->check.forbidPublication(), expected.forbidPublication) << expected.pages;
    }
}

TEST_F(Checking, ADeadEndBehindPlainAnswersWithdrawsTheBook) {
    app.setPages(chainOfPages(25));
    app->book.state = BookState::Published;
    app->book.page(app->book.findEmptyPage()).setText(app.core().texts.DEFAULT_TEXT);
    // A plain number in "need" does not work as a condition, unlike a list such as [3]. The answer
    // is therefore open to every reader, and its missing page is an error that forbids both steps.
    addAnswer(4, R"({"id": 26, "text": "в яму", "need": 3})");

    EXPECT_THAT(
        app->check.lookForMissing(),
        HasSubstr(
            "ОШИБКА: Нет страницы 26 для ответа \"в яму\" со страницы 4(\"Страница 4...)\"\n\nВсе цепочки"));
    EXPECT_TRUE(app->check.forbidTest());
    EXPECT_EQ(app->book.state, BookState::InProgress);
    // The withdrawal must also be stored, not just changed in memory.
    EXPECT_EQ(app.document("story1001state"), "2");
    EXPECT_TRUE(app.shows("Квест снят с публикации."));

    // Another book must not inherit the results of the last check.
    app->stories.openBook(5);
    EXPECT_FALSE(app->check.forbidTest());
    EXPECT_FALSE(app->check.forbidPublication());
}

TEST_F(Checking, SaysThatTheBookIsADraftAgainOnlyOfOneThatWasOffered) {
    constexpr std::string_view kWithdrawn = "Публикация отменена, квест переведен в режим черновика.";
    const struct {
        BookState state;
        std::optional<BookState> waiting;
        bool withdrawn;
    } cases[] = {
        {BookState::InProgress, std::nullopt, false},
        {BookState::Testing, std::nullopt, true},
        {BookState::Published, std::nullopt, true},
        {BookState::InProgress, BookState::Testing, true},
        {BookState::Published, BookState::InProgress, true},
    };
    for (const auto& [state, waiting, withdrawn] : cases) {
        app.setPages(chainOfPages(25));
        addAnswer(4, R"({"id": 26, "text": "в яму"})");
        app->book.state = state;
        app->book.waitingState = waiting;
        const std::string report = app->check.lookForMissing();
        EXPECT_THAT(report, HasSubstr("должны приводить обратно к первой странице!")) << report;
        EXPECT_EQ(report.find(kWithdrawn) != std::string::npos, withdrawn) << static_cast<int>(state);
        // A second check finds a draft, whatever the server still has.
        EXPECT_EQ(app->check.lookForMissing().find(kWithdrawn), std::string::npos);
    }
}

TEST_F(Checking, SaysThatEmptyPagesDoNotCountWhereTheyAreWhyTooFewAreFound) {
    constexpr std::string_view kEmptyPages = "Пустые страницы не считаются";
    const auto emptied = [](std::string book) {
        for (int page = 2; page <= 24; ++page) {
            // The closing quote belongs to the searched text; without it, page 2 would also match
            // page 20. A page that is not found would make replace throw.
            const std::string text = "\"text\":\"Страница " + std::to_string(page) + "\"";
            book.replace(book.find(text), text.size(), "\"text\":\"\"");
        }
        return book;
    };
    const struct {
        std::string book;
        bool saysSo;
    } cases[] = {
        {emptied(chainOfPages(24)), true},
        {chainOfPages(5), false},
        // An answer to a page that does not exist is not an empty page.
        {R"([{"id":1,"text":"Начало","answers":[{"id":7,"text":"дальше"}]}])", false},
    };
    for (const auto& [book, saysSo] : cases) {
        app.setPages(book);
        const std::string report = app->check.lookForMissing();
        EXPECT_THAT(report, HasSubstr("Напишите больше 10 страниц"));
        // The hint belongs to books with empty pages; a book that is merely short must not get it.
        EXPECT_EQ(report.find(kEmptyPages) != std::string::npos, saysSo) << report;
    }
    // A page that keeps the text that a new page is given counts as empty too.
    app.setPages(chainOfPages(5));
    app->book.page(3).setText(app.core().texts.DEFAULT_TEXT);
    EXPECT_THAT(app->check.lookForMissing(), HasSubstr(kEmptyPages));
}

TEST_F(Checking, DeadEndsBehindAConditionOrALinkForbidNothing) {
    app.setPages(chainOfPages(25));
    // A condition, a link and the system mark each excuse the answer that carries them, so none of
    // these three counts as a plain way into a dead end.
    addAnswer(4, R"({"id": 26, "need": [3]})");
    addAnswer(4, R"({"id": 27, "url": "https://example.com/"})");
    addAnswer(4, R"({"id": 99, "system": true})");
    app->book.newPage(app.json(R"({"id": 26, "text": "", "answers": []})"));
    app->book.newPage(app.json(R"({"id": 27, "text": "ссылка"})"));
    for (int broken = 0; broken < 11; ++broken) addAnswer(27, R"({"text": "никуда"})");

    const std::string report = app->check.lookForMissing();
    EXPECT_THAT(report, HasSubstr("Ни одного ответа на странице 26"));
    // 25 + 2 = 27 pages. The 12 errors are page 26, which has no answers, and the 11 answers of
    // page 27 that lead nowhere.
    EXPECT_THAT(report, HasSubstr("У вас: 27 страниц\n\nОбнаружено: 12 ошибок"));
    // Exactly eight NIL may follow 26 up to the end of the report, so the list of problem pages is
    // cut short although the count above is complete.
    EXPECT_THAT(report, testing::ContainsRegex("26[^N]*(NIL[^N]*){8}$"));
    EXPECT_FALSE(app->check.forbidPublication());
}

TEST_F(Checking, FindsThePagesThatLeadHereAndTheNextProblem) {
    app.setPages(chainOfPages(9));
    // Pages 3, 5 and 7 each get an answer to a page that does not exist.
    for (const PageId page : {3, 5, 7}) addAnswer(page, R"({"id": 99})");
    addAnswer(8, R"({"id": 5})");
    addAnswer(2, R"({"id": 5, "calculate": true})");
    addAnswer(5, R"({"id": 5})");
    // Depth first: the walk meets the problems on its way back.
    const std::pair<PageId, PageId> nextByCurrent[] = {{1, 7}, {7, 5}, {3, 7}, {5, 3}};
    for (const auto& [current, next] : nextByCurrent) {
        app->book.currentPage = current;
        app->check.lookForMissing();
        EXPECT_EQ(app->check.nextProblemPageId(), next) << current;
    }
    // The last round left page 5 as the current one. Page 4 leads to it by the chain and page 8 by
    // its added answer; the calculated answer of page 2 and the answer of page 5 to itself are
    // left out.
    EXPECT_THAT(app->check.pagesWhichGoToCurrent(), ElementsAre(4, 8));
}

TEST_F(Checking, BothWalksFollowAVeryLongChain) {
    // A walk that called itself for each page would need 100000 nested calls here and could run
    // out of stack.
    app.setPages(chainOfPages(100'000));
    EXPECT_THAT(app->check.lookForMissing(), HasSubstr("У вас: 100000 страниц"));
    EXPECT_THAT(*app->check.prepareAnnotation(), HasSubstr("Страниц: 100000"));
}

TEST_F(Checking, TheAnnotationDescribesTheBookAndGrantsCards) {
    // Without pages there is nothing to describe, which differs from the empty text returned
    // further down.
    EXPECT_EQ(app->check.prepareAnnotation(), std::nullopt);
    app.setPages(chainOfPages(4));
    // The other three pages hold "Страница" with a number, 18 bytes each in UTF-8. The average is
    // (426 + 3 * 18) / 4 = 120.
    app->book.page(2).setText(std::string(426, 'x'));
    app.writeDocument("story1001genre", "horror");
    app->book.likes = "17";
    app.visit(1);
    EXPECT_EQ(
        app->check.prepareAnnotation(),
        "\nСтраниц: 4\nСредняя страница: Нормальный (120 букв)\nОтметок \"Нравится\": 17\nНомер квеста: 1001"
        "\nЖанр: Ужасы\n\nПрочитано: 25%");
    // One page of 4 is 25 percent, enough for the first card but not for the second.
    EXPECT_EQ(app.above.count("giveCard 1"), 1);
    EXPECT_EQ(app.above.count("giveCard 2"), 0);

    app.visit(2);
    // On a first launch the text stays empty, but 2 pages of 4 are 50 percent and the third card
    // is still granted.
    app.core().run.FIRSTLAUNCH = true;
    EXPECT_EQ(app->check.prepareAnnotation(), "");
    EXPECT_EQ(app.above.count("giveCard 3"), 1);

    app.core().run.FIRSTLAUNCH = false;
    app.becomeAuthor();
    EXPECT_THAT(*app->check.prepareAnnotation(), HasSubstr("\nОткрытий: ?"));
    // The count includes the earlier call, so this annotation has not granted the card a second
    // time.
    EXPECT_EQ(app.above.count("giveCard 3"), 1);
}

// In this edition the average, the likes, the number and the genre are left out; the pages and the
// share read remain.
TEST(Annotation, IsShortInTheSingleBookEdition) {
    TestEngine app({.documents = {{"profile", "{}"}}});
    app.setPages(chainOfPages(3));
    EXPECT_EQ(app->check.prepareAnnotation(), "\nСтраниц: 3\n\nПрочитано: 0%");
}

}  // namespace
}  // namespace moon::test
