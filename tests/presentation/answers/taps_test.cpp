/*
 * Measures what a tap on an answer does over time: the plate swells, the answer acts, then the
 * page changes. The reaction time sets how much time the simulated reader lets pass around a tap,
 * so tests can place a second tap inside or outside these phases. Variables show whether an answer
 * acted, and the current page shows whether it moved the reader.
 */
#include "answer_books.h"
#include "presentation/page/page_screen.h"

namespace moon::test {
namespace {

constexpr std::string_view kTwoWays = R"({"id": 3, "text": "Налево", "var_add": ["left", 1]},
                                         {"id": 4, "text": "Направо", "var_add": ["right", 1]})";
constexpr std::string_view kFourthPage =
    R"({"id": 4, "text": "Четвёртая страница", "answers": [{"id": 2, "text": "Обратно", "var_add": ["back", 1]}]})";

TEST(AnswerTaps, ActsAfterThePressAndChangesThePageAfterThat) {
    AppOnPage app(kTwoWays, kFourthPage);
    app.setReactionTime(0ms);
    const Rect plate = plateOf(app, "Налево");
    app.tap("Налево");

    // The press lasts 100 ms and the page changes 75 ms later: nothing at 99, the effect at 100,
    // page 2 still at 174, page 3 at 175.
    app.wait(99ms);
    EXPECT_GT(plate.yScale(), 1.1);
    EXPECT_EQ(variable(app, "left"), Value());
    app.wait(1ms);
    EXPECT_EQ(variable(app, "left"), Value(1));
    app.wait(74ms);
    EXPECT_EQ(app.m().book.currentPage, 2);
    app.wait(1ms);
    EXPECT_EQ(app.m().book.currentPage, 3);
}

TEST(AnswerTaps, ADoubleTapAppliesTheAnswerOnce) {
    AppOnPage app(kTwoWays, kFourthPage);
    app.setReactionTime(40ms);
    // Tapping by position, taken beforehand, keeps the later taps going when the caption is no
    // longer there.
    const Point place = app.findText("Налево").contentBounds().center();
    for (int n = 0; n < 10; ++n) app.tapAt(place);
    app.wait(2s);
    EXPECT_EQ(variable(app, "left"), Value(1));
    EXPECT_EQ(app.m().book.currentPage, 3);
}

TEST(AnswerTaps, OfTwoQuickTapsOnlyTheFirstActs) {
    AppOnPage app(kTwoWays, kFourthPage);
    // At 20 ms the second tap falls inside the first one's press, before either answer has acted.
    app.setReactionTime(20ms);
    app.tap("Налево");
    app.tap("Направо");
    app.wait(2s);
    EXPECT_EQ(variable(app, "left"), Value(1));
    EXPECT_EQ(variable(app, "right"), Value()) << "an answer whose page never comes changes nothing";
    EXPECT_EQ(app.m().book.currentPage, 3);
    // The answer that lost leaves no trace in the history either.
    EXPECT_FALSE(app.m().history.visited(4));
}

TEST(AnswerTaps, ATapDuringAPageChangeIsSwallowed) {
    AppOnPage app(R"({"id": 4, "text": "Сразу", "instant": true})", kFourthPage);
    app.setReactionTime(200ms);
    app.tap("Сразу");
    // The new page is already there, but still coming in, so its answer ignores the tap. The same
    // tap a second later works.
    app.tap("Обратно");
    app.wait(1s);
    EXPECT_EQ(variable(app, "back"), Value());

    app.tap("Обратно");
    EXPECT_EQ(variable(app, "back"), Value(1));
}

TEST(AnswerTaps, AnAnswerThatStaysTakesOneTapInHalfASecondAndComesToRest) {
    AppOnPage app(R"({"id": 3, "text": "Стучать", "no_transition": true, "var_add": ["knocks", 1]})");
    const Rect plate = plateOf(app, "Стучать");
    app.setReactionTime(200ms);
    // Taps fall at 0, 200, 400, 600, 800 and 1000 ms. The first blocks the plate for half a
    // second, the one at 600 counts, and the last two are blocked again, which gives 2.
    for (int n = 0; n < 6; ++n) app.tap("Стучать");
    app.wait(1s);
    EXPECT_EQ(variable(app, "knocks"), Value(2));
    EXPECT_EQ(app.m().book.currentPage, 2);
    EXPECT_EQ(plate.yScale(), 1);

    // The revision rises with a repaint, so an equal value proves that no animation is left
    // running.
    const auto revision = app->scene.revision();
    app.wait(5s);
    EXPECT_EQ(app->scene.revision(), revision) << "a page at rest is not repainted";
}

TEST(AnswerTaps, ABlackoutHoldsThePageBackAndTakesNoFurtherTaps) {
    AppOnPage app(std::string(kTwoWays) + R"(, {"id": 3, "text": "Уснуть", "blackout": true})", kFourthPage);
    app.setReactionTime(1000ms);
    app.tap("Уснуть");
    app.tap("Направо");
    // Page 2 must hold for this whole wait and give way on the next millisecond; a changed
    // blackout length shows up here.
    app.wait(2674ms);
    EXPECT_EQ(app.m().book.currentPage, 2);
    EXPECT_TRUE(app.m().pipeline.lockAuthorCabinet);
    app.wait(1ms);
    EXPECT_EQ(app.m().book.currentPage, 3);
    EXPECT_EQ(variable(app, "right"), Value());
}

TEST(AnswerTaps, TheAnswerAndTheBookChooseHowTheNextPageComesIn) {
    // A position such as left_answer brings the next page in as a card. "instant" wins over the
    // position, whether it stands in the answer or in the global variable the answer sets. The
    // last case names another book, yet the reader stays in this one.
    const std::pair<std::string, Arrival> cases[] = {
        {R"("text": "Ответ")", Arrival::Rect},
        {R"("text": "Ответ", "left_answer": true)", Arrival::Card},
        {R"("text": "Ответ", "middle_answer": true)", Arrival::Card},
        {R"("text": "Ответ", "right_answer": true, "instant": true)", Arrival::Instant},
        {R"("text": "Ответ", "left_answer": true, "var_str_set": ["global transition", "instant"])",
         Arrival::Instant},
        {R"("text": "Ответ", "targetbookid": 1002)", Arrival::Rect},
    };
    for (const auto& [fields, arrival] : cases) {
        AppOnPage app(R"({"id": 3, )" + fields + "}");
        app.tap("Ответ");
        EXPECT_EQ(app.m().book.currentPage, 3) << fields;
        EXPECT_EQ(app.m().page.view().args.options.zr_transition, arrival) << fields;
    }
}

TEST(AnswerTaps, ALinkIsOpenedOnlyWhenItIsAWebAddress) {
    // The first two lead back to page 2, so all three can be tapped in turn; the refused links do
    // not stop the page change.
    AppOnPage app(R"({"id": 2, "text": "Письмо", "url": "mailto:someone@example.com"},
                     {"id": 2, "text": "Файл", "url": "file:///etc/passwd"},
                     {"id": 3, "text": "Сайт", "url": "https://example.com/about"})");
    for (const char* answer : {"Письмо", "Файл", "Сайт"}) app.tap(answer);
    EXPECT_EQ(app.openedUrls(), Texts{"https://example.com/about"});
    EXPECT_TRUE(app.shows("Третья страница"));
}

TEST(AnswerTaps, ATapNeverActsOnTheBookThatWasOpenedAfterIt) {
    AppOnPage app(kTwoWays, kFourthPage);
    app.setReactionTime(0ms);
    app.tap("Налево");
    // The tap is still in its press when the new book opens. Its answer must be dropped, or it
    // would act on that book's variables and page.
    app.openAsReader(bookWith(""));
    EXPECT_EQ(variable(app, "left"), Value());
    EXPECT_EQ(app.m().book.currentPage, 1);
}

}  // namespace
}  // namespace moon::test
