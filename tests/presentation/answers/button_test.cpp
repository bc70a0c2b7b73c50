/*
 * Checks answer buttons on three levels: where they are placed, what a tap on them means, and how
 * they look in a running app. The layout tests feed shapes to spansOf and AnswerFlow over an area
 * with round numbers, so the expected positions can be worked out by hand. The rule tests decode
 * single answers from JSON and ask for their tap kind, target mark or repeated taps. The last
 * tests open a page in the app and look at captions, colours and timing.
 */
#include <algorithm>

#include "answer_books.h"
#include "presentation/answers/button/button_layout.h"
#include "presentation/answers/button/button_look.h"
#include "presentation/answers/tap/tap_kind.h"
#include "script/json.h"

namespace moon::test {
namespace {

/// A screen and a panel of 1000 by 2000, so that a layout unit is 10 and a gap 100.
AnswerArea roundArea() {
    return {.screen = {1000, 2000}, .panel = {1000, 2000}, .widgetSpace = 30, .gap = 100};
}

TEST(ButtonLayout, KeepsRoomForWhatStandsAtTheRightEnd) {
    // Each pair is a centre and a width. A plain caption of 800 around 500 runs from 100 to 900;
    // with a price it is 550 around 375, from 100 to 650, so the left edge stays and 250 is freed
    // on the right. The plate keeps its 850 there, while an icon moves the plate as well.
    const std::pair<ButtonShape, ButtonSpans> cases[] = {
        {{}, {{500, 800}, {500, 850}}},
        {{.trailer = Trailer::PriceOrCountdown}, {{375, 550}, {500, 850}}},
        {{.trailer = Trailer::ReplyIcon}, {{450, 700}, {450, 750}}},
        {{.trailer = Trailer::EditIcon}, {{470, 745}, {470, 850}}},
        {{.lane = Lane::Middle}, {{500, 650}, {500, 700}}},
        {{.lane = Lane::Left}, {{275, 400}, {275, 410}}},
        {{.lane = Lane::Right, .trailer = Trailer::PriceOrCountdown}, {{640, 230}, {725, 410}}},
    };
    for (const auto& [shape, expected] : cases) {
        const auto [caption, plate] = spansOf(shape, roundArea());
        EXPECT_DOUBLE_EQ(caption.x, expected.caption.x);
        EXPECT_DOUBLE_EQ(caption.width, expected.caption.width);
        EXPECT_DOUBLE_EQ(plate.x, expected.plate.x);
        EXPECT_DOUBLE_EQ(plate.width, expected.plate.width);
    }
}

// The flow remembers where the last buttons went, so each case gets a new one and places its
// shapes in page order. Ordinary rows are 140 apart, the caption's 40 and the gap of 100; a tight
// note stands 115 from both neighbours. In the column case the left column reaches 770 and the
// right one 630, so the full row goes to 910 and the next right button below it to 1050.
TEST(ButtonLayout, PlacesRowsColumnsAndTheFullscreenStack) {
    constexpr ButtonShape kRow;
    constexpr ButtonShape kLeft{.lane = Lane::Left};
    constexpr ButtonShape kRight{.lane = Lane::Right};
    constexpr ButtonShape kNote{.tight = true};
    constexpr ButtonShape kSpacer{.spacer = true};
    constexpr ButtonShape kRating{.rating = true};
    enum class Page { Ordinary, Fullscreen, FullscreenFirst };
    struct Case {
        const char* name;
        Page page;
        std::vector<ButtonShape> shapes;
        std::vector<double> tops;
    };
    // The text ends at 500 and every caption is 40 high.
    const Case cases[] = {
        {"rows and a note", Page::Ordinary, {kRow, kNote, kRow}, {630, 745, 860}},
        {"a row goes below the taller column",
         Page::Ordinary,
         {kLeft, kLeft, kRight, kRow, kRight},
         {630, 770, 630, 910, 1050}},
        {"the stack grows upwards", Page::Fullscreen, {kRow, kRow, kSpacer, kRow}, {1760, 1620, 910, 1340}},
        {"columns in the stack", Page::Fullscreen, {kLeft, kRight, kRow}, {1760, 1760, 1620}},
        {"ratings go below the screen",
         Page::FullscreenFirst,
         {kRow, kRating, kRating, kRow},
         {1760, 2020, 2160, 2300}},
    };
    for (const auto& [name, page, shapes, expected] : cases) {
        AnswerArea area = roundArea();
        area.fullscreen = page != Page::Ordinary;
        area.firstPage = page == Page::FullscreenFirst;
        AnswerFlow flow(area);
        std::vector<double> tops;
        tops.reserve(shapes.size());
        for (const ButtonShape& shape : shapes) tops.push_back(flow.place(shape, 40, 500));
        EXPECT_EQ(tops, expected) << name;
    }
}

class ButtonRules : public testing::Test {
protected:
    // The decoded table lives in the fixture's Lua, so an entry must not be kept beyond its test.
    AnswerListEntry entry(std::string_view fields) {
        return {.answer = Answer(json::decode(lua, fields).asTable()), .regular = true};
    }
    Lua lua;
};

TEST_F(ButtonRules, TheFirstMatchingTestChoosesTheTapKind) {
    struct Case {
        const char* answer;
        TapKind reader;
        TapKind author;
    };
    using enum TapKind;
    // Each answer fits several kinds and shows which test comes first: comment, input, content,
    // book link, runes. For the author input, content and runes give way to the plain route, while
    // links to books still work. "../7" is no book number, and a cost with a single element is no
    // price, so both fall through to the next test.
    const Case cases[] = {
        {R"({"comment": true, "input_var": "name"})", None, None},
        {R"({"input_var": "name", "contentList": ["a"]})", Input, Route},
        {R"({"contentList": ["a"], "targetbookid": 7})", Content, BookLink},
        {R"({"targetbookid": "7", "costV2": [1, 5]})", BookLink, BookLink},
        {R"({"targetbookid": "../7", "costV2": [1, 5]})", RunePriced, Route},
        {R"({"costV2": [1], "like": true, "isNew": true, "setCover": true})", Route, Route},
    };
    for (const auto& [answer, reader, author] : cases) {
        EXPECT_EQ(tapKindOf(entry(answer), {}), reader) << answer;
        EXPECT_EQ(tapKindOf(entry(answer), {.canEdit = true}), author) << answer;
    }

    AnswerListEntry locked = entry(R"({"contentList": ["a"], "costV2": [1, 5]})");
    // A running timer outranks everything that the answer offers, its content and its price alike.
    locked.inactiveTimer = true;
    EXPECT_EQ(tapKindOf(locked, {}), None);
}

// The half second is measured from the first refusal, at 900 ms, so 1399 is refused and 1400
// accepted. Measured from the latest refusal, impatient tapping would keep the button shut for
// good. Another button does not wait for this one.
TEST_F(ButtonRules, ARepeatedTapCountsAgainHalfASecondAfterItsFirstRefusal) {
    DoubleTapGuard guard;
    const WorkId button{1};
    EXPECT_TRUE(guard.accept(button, 0ms));
    EXPECT_FALSE(guard.accept(button, 900ms));
    EXPECT_FALSE(guard.accept(button, 1399ms));
    EXPECT_TRUE(guard.accept(button, 1400ms));
    EXPECT_TRUE(guard.accept(WorkId{2}, 1401ms));
}

TEST_F(ButtonRules, TheAuthorSeesWhereAnEntryLeads) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id": 7})", " → 7 "},
        {R"({"id": [2, 9]})", " → 9 "},
        {R"({"id": 7, "go_to": ["global next"]})", " → global next "},
        {R"({"go_to": []})", " → 1 "},
        {R"({"id": 5, "comment": true})", ""},
        {R"({"id": 7, "comment": true})", " → 7 "},
        {R"({"text": "no id"})", ""},
    };
    // The 5 is the page on which the entry stands. A comment that points to its own page gets no
    // mark, one that points elsewhere does. A go_to outranks the id, and an empty one leads to
    // page 1.
    for (const auto& [answer, mark] : cases) EXPECT_EQ(targetMark(entry(answer), 5), mark) << answer;
}

// An answer without a text gets a stand-by caption, "empty" makes a spacer without one, and a
// lua_text that returns false leaves the written text in place. The merged answer ends up in the
// page's text instead of among the buttons.
TEST(AnswerButtons, AReaderSeesOnlyChoicesAndNotes) {
    AppOnPage app(R"({"id": 3}, {"id": 3, "text": "empty"}, {"id": 3, "text": "Заметка", "comment": true},
                     {"id": 3, "text": "Совет", "recommend_save": ["впереди бой"]},
                     {"id": 3, "text": "Сбой", "lua_text": "function lua_text() return false end"},
                     {"text": "Картинка", "url": "http://example.com/a.png"}, {"text": "Система", "system": true},
                     {"text": " и её конец", "merge": true}, {"text": "Вставка", "run": [9]},
                     {"id": 3, "text": "Каталог", "allow": ["quests"]})");
    EXPECT_EQ(captions(app), (Texts{"Текста ответа нет", "Заметка",
                                    "Совет\nАвтор рекомендует сохраниться здесь: впереди бой", "Сбой"}));
    EXPECT_TRUE(app.shows("Вторая страница и её конец"));

    const Bounds note = app.findText("Заметка").contentBounds();
    const Bounds first = plateOf(app, "Текста ответа нет").contentBounds();
    app.tapAt(note.center());
    // This point is halfway between the first button and the note, where the spacer lies.
    app.tapAt({note.center().x, (first.bottom + note.top) / 2});
    EXPECT_EQ(app.m().book.currentPage, 2) << "neither a note nor a spacer takes a tap";
}

// Page 4 exists, but one letter and no answers count as unwritten, and the red replaces the
// answer's own colour. With a go_to the target depends on a variable, so the missing page 99 is
// not held against the answer and its green stays.
TEST(AnswerButtons, AnAnswerToAnUnwrittenPageIsRed) {
    AppOnPage app(R"({"id": 4, "text": "Почти пусто", "bg_color": [0, 1]}, {"id": 99, "text": "Нет страницы"},
                     {"id": 99, "text": "По переменной", "go_to": ["x"], "bg_color": [0, 1]})",
                  R"({"id": 4, "text": "Я", "answers": []})");
    EXPECT_EQ(plateOf(app, "Почти пусто").color(), (Color{1, 0, 0, 0.5}));
    EXPECT_EQ(plateOf(app, "Нет страницы").color(), (Color{1, 0, 0, 0.5}));
    EXPECT_EQ(plateOf(app, "По переменной").color(), (Color{0, 1, 0}));
}

TEST(AnswerButtons, AppearOneAfterAnotherAndThenFadeIn) {
    TestApp app(
        singleBook(bookWith(R"({"id": 3, "text": "Раз"}, {"calculate": true}, {"id": 3, "text": "Два"})")));
    app.m().pipeline.showPage(AskedBy::Reader, 2);
    // The second caption comes only after 20 ms. Both are listed while still transparent: at 301
    // ms the first does not count as shown, and at 611 ms it is fully opaque.
    app.wait(20ms);
    EXPECT_EQ(captions(app), Texts{"Раз"});
    app.wait(1ms);
    EXPECT_EQ(captions(app), (Texts{"Раз", "Два"}));
    app.wait(280ms);
    EXPECT_FALSE(app.shows("Раз"));
    app.wait(310ms);
    EXPECT_EQ(app.findText("Раз").alpha(), 1);
}

// The shadow is a text of its own that has to be updated after the caption. Both must then read
// the same, which is why the new text is counted twice.
TEST(AnswerButtons, AScriptCanRewriteACaptionWithItsDropShadow) {
    AppOnPage app(R"({"id": 3, "text": "Тень", "shadow_color": [1, 0, 0], "no_transition": true, "lua_do":
        "function lua_do() local t = answers_objects[1].rect.answerText; t.text = t.real_text .. '!'; t.shadow.update() end"})");
    app.tap("Тень");
    EXPECT_EQ(std::ranges::count(app.visibleTexts(), "Тень!"), 2);
    EXPECT_EQ(app.findText("Тень!").color(), (Color{0, 0, 0.2})) << "the caption stays in front";
}

}  // namespace
}  // namespace moon::test
