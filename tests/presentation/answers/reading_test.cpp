/*
 * Plays small books from page to page as a reader would, covering conditions, timers, scripts,
 * downloads, restarts and dead ends. The state that matters is the variables and the history:
 * moving on, going back to page 1 and resuming must keep them, while a confirmed restart or an
 * answer that ends the story clears the local ones.
 */
#include "answer_books.h"
#include "script/text.h"
#include "support/http/test_server.h"

namespace moon::test {
namespace {

// The gold starts at 2 and digging adds 3, which makes the 5 that the key needs. Digging also
// starts the 10 second timer that locks the key, and need -3 drops the third answer once page 3
// has been visited.
constexpr std::string_view kCellar = R"([
  {"id": 1, "text": "У двери", "answers": [{"id": 2, "text": "Войти", "var_set": ["gold", 2]}]},
  {"id": 2, "text": "В зале", "answers": [
    {"id": 3, "text": "Копать", "var_add": ["gold", 3], "var_show": ["gold", "монет"], "launchtimer": ["rest", 10]},
    {"id": 4, "text": "Купить ключ", "var_need": ["gold", 5], "timer": ["rest", 10],
     "lua_do": "function lua_do() key = 'медный ' .. gold end"},
    {"id": 4, "text": "Только для новичков", "need": [-3]}]},
  {"id": 3, "text": "В яме", "answers": [{"isBack": true, "text": "Вылезти"}]},
  {"id": 4, "text": "В галерее", "answers": [
    {"calculate": true, "contentList": ["LINK"]},
    {"id": 5, "lua_text": "function lua_text() return 'Вставить ' .. key end"}]},
  {"id": 5, "text": "В тупике", "answers": []}
])";

TEST(Reading, GoesThroughAWholeBookAndResumesAfterARestart) {
    TestServer server;
    TestApp app(singleBook(krumoReplace(kCellar, "LINK", server.url("/map.png")).text));
    server.serve("/map.png", shippedFile(app, "like.png"));

    app.tap("Войти");
    // The key is missing because there are only 2 gold.
    EXPECT_EQ(captions(app), (Texts{"Копать 2 монет", "Только для новичков"}));
    app.tap("Копать");
    app.tap("Вылезти");
    EXPECT_EQ(captions(app), (Texts{"Копать 5 монет", "Купить ключ"}));

    app.tap("Купить ключ");
    EXPECT_TRUE(app.shows("В зале")) << "the timer locks the answer";
    app.wait(10s);
    // Page 4 has a single file, so holding it freezes the progress at 0%.
    server.inject(Fault::Hold, "map.png");
    app.tap("Купить ключ");
    EXPECT_EQ(captions(app), Texts{"Идет загрузка\n(0% готово)"});
    server.release();
    app.wait(1s);
    EXPECT_TRUE(app.m().downloads.tryDrawImage(server.url("/map.png")));

    app.tap("Вставить медный 5");
    // Page 5 has no answers of its own; the app supplies these two so that the reader is not
    // stuck.
    EXPECT_EQ(captions(app),
              (Texts{"здесь рассказ обрывается. на шаг назад", "здесь рассказ обрывается. начать с начала"}));

    app.crashAndRestart();
    EXPECT_TRUE(app.shows("В тупике"));
    EXPECT_EQ(variable(app, "gold"), Value(5));
    app.tap("на шаг назад");
    // The caption is computed by Lua from key, so the script's global has survived the restart
    // along with gold.
    EXPECT_EQ(captions(app), Texts{"Вставить медный 5"});
}

// "shown" counts how often page 2 was calculated, "steps" how often its answer was taken.
constexpr std::string_view kCounting = R"({"id": 3, "text": "Дальше", "var_add": ["steps", 1]},
                                          {"calculate": true, "var_add": ["shown", 1], "var_set": ["global kept", 1]})";

// Ends on page 2 again, with steps at 1 and shown at 2.
void walkThreePages(TestApp& app) {
    app.tap("Дальше");
    app.tap("Вернуться");
}

TEST(Reading, ContinuesFromPageOneWithoutCalculatingTwice) {
    AppOnPage app(kCounting);
    walkThreePages(app);
    app.press(Key::Escape);
    EXPECT_EQ(captions(app), (Texts{"Продолжить", "Начать с начала", "      "}));

    app.tap("Продолжить");
    EXPECT_TRUE(app.shows("Вторая страница"));
    // Still 2: returning through page 1 shows page 2 again without calculating it.
    EXPECT_EQ(variable(app, "shown"), Value(2));
}

TEST(Reading, StartsOverOnlyWhenTheReaderConfirms) {
    AppOnPage app(kCounting);
    walkThreePages(app);
    app.press(Key::Escape);

    app.tap("Начать с начала");
    app.answerAlert("Отмена");
    EXPECT_EQ(variable(app, "steps"), Value(1));

    app.tap("Начать с начала");
    app.answerAlert("OK");
    app.wait(1s);
    EXPECT_EQ(captions(app), Texts{"Вперёд"});
    EXPECT_EQ(variable(app, "steps"), Value());
    // Starting over clears the local variables; the global one outlives it.
    EXPECT_EQ(variable(app, "global kept"), Value(1));
}

TEST(Reading, ADeadEndLeadsToPageOneWithTheHistoryKept) {
    AppOnPage app(std::string(kCounting) + R"(, {"id": 4, "text": "В тупик"})",
                  R"({"id": 4, "text": "Тупик", "answers": []})");
    walkThreePages(app);
    app.tap("В тупик");
    app.tap("начать с начала");
    // Unlike the button on page 1, this one asks nothing and wipes nothing, so the reader can
    // still continue.
    EXPECT_TRUE(app.shows("Продолжить"));
}

TEST(Reading, OnlyAnAnswerWhoseOwnIdIsOneEndsThePlayThrough) {
    AppOnPage app(std::string(kCounting) + R"(, {"id": 1, "text": "Конец"},
                  {"id": 3, "text": "По переменной", "var_set": ["where", 1], "go_to": ["where"]})");
    walkThreePages(app);
    app.tap("По переменной");
    // The variable sends the reader to page 1, but the answer's own id is 3, so the play-through
    // goes on. "Конец", with id 1, clears it.
    EXPECT_EQ(variable(app, "steps"), Value(1));

    app.tap("Продолжить");
    app.tap("Конец");
    EXPECT_EQ(captions(app), Texts{"Вперёд"});
    EXPECT_EQ(variable(app, "steps"), Value());
}

TEST(Reading, APageOfFailingAnswersIsNoDeadEnd) {
    AppOnPage app(
        R"({"id": 4, "text": "Дальше"})",
        R"({"id": 4, "text": "Заперто", "answers": [{"id": 2, "text": "Нет", "var_more": ["x", 0]}]})");
    app.tap("Дальше");
    // The page has an answer, though its condition fails, so the replies for a dead end are not
    // added.
    EXPECT_EQ(captions(app), Texts{});
}

TEST(Reading, NoAnswerOfAnyShapeStopsThePage) {
    std::string answers;
    // 25 fields with 6 malformed values each give 150 answers on one page.
    for (const Field field :
         {field::id,          field::text,          field::go_to,    field::backstepCount,
          field::url,         field::text_color,    field::bg_color, field::shadow_color,
          field::answerImage, field::bgAnswerImage, field::var_show, field::recommend_save,
          field::need,        field::run,           field::update,   field::timer,
          field::launchtimer, field::reset_timer,   field::room,     field::widget,
          field::widget_show, field::initSounds,    field::costV2,   field::reset_cost,
          field::targetbookid}) {
        for (const char* value :
             {"true", "-1e308", R"("x")", "[]", R"([[], "x", 1e308])", R"(["x", 1e308])"}) {
            answers += R"({"no_transition": true, ")" + std::string(field) + "\": " + value + "},";
        }
    }
    // The bare 7 is not even an object. It also takes up the comma left by the loop.
    const std::string book = bookWith(answers + R"(7, {"id": 3, "text": "Выход"})");

    TestApp reader(singleBook(book));
    reader.tap("Вперёд");
    reader.wait(3s);
    reader.tap("Выход");
    EXPECT_TRUE(reader.shows("Третья страница"));

    TestApp author(library());
    author.openAsAuthor(book);
    author.tap("Вперёд");
    // The author's page must survive the same answers; there the caption includes the target page.
    EXPECT_TRUE(author.shows("Выход → 3"));
}

}  // namespace
}  // namespace moon::test
