/*
 * Opens small books as their author and checks the entries that the author gets besides the page's
 * own answers: adding, moving, pictures, checks, history and the global reset. The fixture opens a
 * book, taps on to its second page and leaves the rest to the test, which acts by tapping captions
 * and then reads the screen, the model or the storage. What must outlast a run is read after a
 * restart. The last test works without the app and compares the text of a variable dump.
 */
#include "answer_books.h"
#include "presentation/answers/answers.h"
#include "presentation/answers/list/variable_dump.h"
#include "script/text.h"
#include "support/engine/test_engine.h"

namespace moon::test {
namespace {

class AuthorEntries : public testing::Test {
protected:
    void openSecondPage(std::string_view answers, std::string_view more = {}) {
        app.openAsAuthor(bookWith(answers, more));
        app.tap("Вперёд");
    }

    /// The texts of page 2's answers in the next run.
    Texts savedAnswers() {
        // The restart comes first, so that the texts come from what was stored and not from the
        // book in memory. Checks that follow a call therefore see the new run.
        app.restart();
        m().stories.openBook(7001);
        m().stories.loadStoryFromHard();
        Texts texts;
        for (const Answer& answer : m().book.page(2).answers()) texts.push_back(answer.text());
        return texts;
    }

    Main& m() { return app.m(); }
    TestApp app{library()};
};

TEST_F(AuthorEntries, FollowEveryAnswerOfThePageWhateverItsConditions) {
    openSecondPage(
        R"({"id": 3, "text": "Скрытый", "var_need": ["x", 1]}, {"id": 2, "text": "Счёт", "calculate": true})");
    // The first answer needs x to be 1 and the second only calculates, yet the author gets both,
    // with their conditions and targets written into the captions.
    EXPECT_EQ(captions(app),
              (Texts{"Скрытый\n var need [\"x\", 1],  → 3 ", "Счёт\ncalculate, ", "добавить вариант → 1 ",
                     "Добавить картинку", "назад\nИгрокам недоступна эта кнопка ", "История посещений: 2, ",
                     "Показать страницы, ведущие на эту страницу", "Показать ошибки"}));
}

TEST_F(AuthorEntries, PageOneOffersTheBooksPictures) {
    app.openAsAuthor(
        R"([{"id": 1, "text": "Начало", "answers": [{"id": 1, "system": true, "bgImg": "http://example.com/sky.png"}]}])");
    EXPECT_TRUE(app.shows("Разместите вашу обложку"));
    EXPECT_TRUE(app.shows("Фон:\nhttp://example.com/sky.png"));
    EXPECT_TRUE(app.shows("Разместите вашу страницу"));
    // The length is in bytes: fifteen Cyrillic letters of two bytes each and one space make 31.
    // The rest of the caption is left out of the comparison.
    EXPECT_EQ(captions(app).front().substr(0, 31), "добавить вариант");
}

TEST_F(AuthorEntries, ANewAnswerLeadsToANewPageAndIsSaved) {
    openSecondPage("");
    app.tap("добавить вариант");
    // The book has pages 1 to 3, so the new answer gets 4 as its target, and the tap goes to that
    // page.
    app.tap("Новый ответ. введите текст → 4");
    EXPECT_EQ(m().book.currentPage, 4);
    EXPECT_EQ(savedAnswers(), Texts{"Новый ответ. введите текст"});
}

TEST_F(AuthorEntries, ArrowsMoveAnAnswerAndSaveTheBook) {
    openSecondPage(
        R"({"id": 3, "text": "Первый"}, {"id": 3, "text": "Второй"}, {"id": 3, "text": "Третий"})");
    // The mode is set directly, so the page must be drawn again before its arrows can be tapped.
    m().answers.movementMode = true;
    redraw(app);
    // The arrows stand 30 to the right of the plate and 45 above or below its centre; y grows
    // downwards, so -1 is up. The plate is looked up for each tap because the answer may have
    // moved.
    const auto tapArrow = [&](std::string_view caption, int direction) {
        const Bounds plate = plateOf(app, caption).contentBounds();
        app.tapAt({plate.right + 30, plate.center().y + 45 * direction});
    };
    // The first two taps push against the ends of the list and change nothing. Then 1, 2, 3
    // becomes 2, 1, 3, and the last tap makes it 2, 3, 1.
    tapArrow("Первый", -1);
    tapArrow("Третий", 1);
    tapArrow("Первый", 1);
    tapArrow("Третий", -1);
    EXPECT_EQ(savedAnswers(), (Texts{"Второй", "Третий", "Первый"}));
}

TEST_F(AuthorEntries, BackRollsTheHistoryBack) {
    openSecondPage(R"({"id": 3, "text": "Дальше"})");
    app.tap("Дальше");
    app.tap("назад\n");
    EXPECT_EQ(m().history.top(), PageRef(2));
    EXPECT_EQ(m().book.currentPage, 2);
    // Going back also takes the visit to page 3 out of the history, as if the reader had never
    // been there.
    EXPECT_FALSE(m().history.visited(3));
}

TEST_F(AuthorEntries, TheChooserAddsARecentImageToThePage) {
    openSecondPage("");
    for (const char* link : {"http://example.com/a.png", "http://example.com/b.png"})
        m().profile.used_images().append(link);
    app.tap("Добавить картинку");
    EXPECT_EQ(captions(app).size(), 5u);
    app.tap("Назад");
    app.tap("Добавить картинку");
    app.tap("2) http://example.com/b.png");

    EXPECT_TRUE(app.shows("Игрок НЕ видит эту кнопку. Картинка: http://example.com/b.png"));
    EXPECT_EQ(savedAnswers(), Texts{"введите команды для картинки"});
    // Lua lists count from 1, so the picture offered as number 2 has moved to the front of the
    // recent ones, and the restart in savedAnswers has kept that order.
    EXPECT_EQ(m().profile.used_images()[1], Value("http://example.com/b.png"));
}

TEST_F(AuthorEntries, TheImageChooserStaysWithItsBookAndItsAuthor) {
    openSecondPage(R"({"id": 3, "text": "Дальше"})");
    app.tap("Добавить картинку");
    // The right to edit is lost while the chooser is open; the next drawing must fall back to the
    // reader's answers.
    m().book.canEdit = false;
    redraw(app);
    EXPECT_EQ(captions(app), Texts{"Дальше"});

    // Another book opened after the chooser was left open shows its own first page.
    app.openAsAuthor(bookWith(""), 7002);
    EXPECT_TRUE(app.shows("Вперёд"));
}

TEST_F(AuthorEntries, ShowWhatTheCheckFoundAndLeadThere) {
    // Pages 1 and 3 lead to page 2, and page 4 has no answers, which makes it the problem place
    // that the check leads to below.
    openSecondPage(R"({"id": 3, "text": "Дальше"}, {"id": 4, "text": "В тупик"})",
                   R"({"id": 4, "text": "Тупик", "answers": []})");
    app.tap("Показать страницы, ведущие");
    EXPECT_TRUE(app.shows("№ 1 (Начало)"));
    EXPECT_TRUE(app.shows("№ 3 (Третья страница)"));
    app.tap("Показать ошибки");
    EXPECT_TRUE(app.shows("Напишите больше 10 страниц"));
    app.tap("Следующее проблемное место");
    EXPECT_EQ(m().book.currentPage, 4);
}

TEST_F(AuthorEntries, TheGlobalResetAlsoStoresTheEmptiedTimers) {
    app.openAsAuthor(bookWith(""));
    m().variables.set("global score", 5);
    m().history.markEverVisited(3);
    m().answerTimers.set("oven", {.duration = 60, .isActive = true});
    app.tap("Сбросить глобальную историю прогресса");
    app.tap("Да");
    app.wait(1s);

    EXPECT_EQ(variable(app, "global score"), Value());
    EXPECT_FALSE(m().history.everVisited(3));
    // Emptying the timers in memory is not enough: if the table stayed in the storage, the next
    // start would bring the oven back.
    EXPECT_TRUE(m().storage.loadTable("story7001timers").empty());
}

TEST_F(AuthorEntries, ALongDumpIsCutIntoBlocksThatLoseNothing) {
    openSecondPage("");
    m().profile.showVars.set(true);
    for (int n = 0; n < 300; ++n) m().variables.set("v" + std::to_string(n), n);
    redraw(app);
    std::string dump;
    int blocks = 0;
    for (const std::string& caption : captions(app)) {
        if (caption.find(" = ") == std::string::npos) continue;
        dump += caption;
        ++blocks;
    }
    EXPECT_GT(blocks, 2);
    EXPECT_TRUE(dump.starts_with("Используемые переменные:\nglobal "));
    // The replacement serves as a counter. Every variable must still begin a line once the blocks
    // are joined, so a name or a line break lost at a joint would give less than 300.
    EXPECT_EQ(krumoReplace(dump, "\nv", "").count, 300);
}

TEST(VariableDump, GivesEachKindOfValueItsLine) {
    TestEngine test;
    // The keys are sorted as text, which puts 10 before 9, and 0.1 + 0.2 is written as 0.3.
    test->variables.replaceGlobalVars(test.evaluate("{[10] = 1, [9] = 0.1 + 0.2}").asTable());
    // The string in c is what stands for a function in JSON, so it is shown as a function too. The
    // 25 numbers in h are only counted, while d and widgets get no line.
    test->variables.replaceVars(test.evaluate(R"({
        a = string.rep("я", 300), b = print, c = "<type 'function' is not supported by JSON.>", d = true,
        e = {f = print, g = {print}}, h = {string.byte(string.rep("x", 25), 1, 25)}, widgets = {}})")
                                    .asTable());

    // The limit counts letters and not bytes: 250 of the 300 letters stay, which is 500 bytes.
    std::string cut;
    for (int n = 0; n < 250; ++n) cut += "я";
    // Each pass takes one space from the start of the indented lines, so it repeats until the JSON
    // stands without indentation.
    std::string dump = variableDump(test->variables, DumpOrder::Sorted);
    while (dump.find("\n ") != std::string::npos) dump = krumoReplace(dump, "\n ", "\n").text;
    EXPECT_EQ(
        dump,
        "global 10 = 1\nglobal 9 = 0.3\na = \"" + cut +
            "...\"\nb - функция\nc - функция\n"
            "e = {\n\"f\" - функция,\n\"g\": [\nфункция\n]\n} (формат json)\nh - таблица с 25 записями\n");
}

}  // namespace
}  // namespace moon::test
