/*
 * Runs the commands an author types in place of an answer's caption and compares the edited book
 * with the expected one. Desk stands in for the app: it holds a two-page book, passes itself to
 * runCommand as host, and writes most requests to the host into a string instead of carrying them
 * out. Tables of cases cover single fields, whole pages and bulk copies. The last two tests take
 * their commands from the guide book and the help texts, so that what these promise keeps working.
 */
#include <gmock/gmock.h>

#include "authoring/commands/commands.h"
#include "authoring/commands/op_table.h"
#include "script/json.h"
#include "script/lua.h"
#include "script/text.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

/// Page 2 is edited; its second answer is `answer`.
class Desk : public CommandHost {
public:
    // Page 1 has p, leading to 2, and q with a picture; page 2 has a with a picture, then
    // `answer`, then c, leading to 2. The outlines expected below, such as "B:abc", come from
    // these captions.
    explicit Desk(const std::string& answer = "{}")
        : pages(
              json::decode(
                  lua, R"([{"text": "A", "answers": [{"text": "p", "id": 2}, {"text": "q", "url": "x.png"}]},
                                      {"text": "B", "answers": [{"text": "a", "url": "u"}, )" +
                           answer + R"(, {"text": "c", "id": 2}]}])")
                  .asTable()) {}

    bool type(std::string_view text, bool inBatch = false) {
        // The target is answer 2 of page 2, whichever answer stands there by now, so a command
        // after a move edits a different one.
        return runCommand(text, {lua, *this, pages, 7001, 2, 2, inBatch});
    }
    // An answer without fields encodes as [], and the expected strings list their keys in
    // alphabetical order.
    std::string answer() const { return json::encode2(pages.page(2).answer(2).table()); }
    /// The page's text and the captions of its answers.
    std::string outline() const {
        std::string text = pages.page(2).text() + ":";
        for (const Answer& entry : pages.page(2).answers()) text += entry.text();
        return text;
    }

    /// Whether the text is a command that changes or asks anything.
    bool takesEffect(std::string_view text) {
        // The copy buffer is shared by all desks. Filling it with p gives "paste here" something
        // new to paste and lets "copy this" show as a change from p to b.
        answer_buf = pages.page(1).answer(1);
        // Covers the three places where a command can leave a trace: the book, the requests to the
        // host and the copy buffer.
        const auto state = [&] { return json::encode(pages.table()) + asked + answer_buf.text(); };
        const std::string before = state();
        // The command has to run before the state is taken again, which the order of && ensures.
        return type(text) && state() != before;
    }

    // The id 9 in the cases below is this one: "!дальше" and the unreadable number in "!0x10" both
    // end up with it.
    PageId findEmptyPage() override { return 9; }
    // With one known variable, run ["home"] resolves to page 5 and an unknown name to 0.
    Value variable(std::string_view name) override { return name == "home" ? Value(5) : Value(); }
    void dropTimer(const std::string& name) override { asked += "drop " + name; }
    void fetchSound(const std::string& link) override { asked += "sound " + link; }
    void fetchModule(const std::string& link, const Answer&, PageId) override { asked += "module " + link; }
    void checkScript(const std::string&) override { asked += "check"; }
    void copyFromBook(BookId book, PageId) override { asked += "book " + std::to_string(book); }
    // Refuses while `busy` is set, on which the picture link in LeavesACaptionAlone relies.
    bool setPagePicture(const std::string&, const Answer&, PageId) override { return !busy; }
    void reportBadPrice() override { asked += "price"; }
    void reportReplacements(int count) override { asked += std::to_string(count); }

    // Has to stay ahead of `pages`, whose initializer decodes into it; members are built in the
    // order of declaration.
    Lua lua;
    Pages pages;
    std::string asked;
    bool busy = false;
};

// Words match by their beginning, as "run away" still counts as run. With "up" ahead of "update",
// the text "update [5]" would be taken for "up".
TEST(CommandLanguage, NoWordHidesALaterOne) {
    const auto words = commandWords();
    // Has to be changed along with the list whenever a word is added or removed.
    EXPECT_EQ(words.size(), 94U);
    for (auto word = words.begin(); word != words.end(); ++word) {
        // Looks at later words only, since a longer word ahead of its own beginning does no harm.
        // A word listed twice fails too.
        for (auto later = word + 1; later != words.end(); ++later)
            EXPECT_FALSE(later->starts_with(*word)) << *later;
    }
    EXPECT_THAT(opTable, testing::IsSubsetOf(words));
}

TEST(CommandLanguage, WritesTheFieldsOfTheAnswer) {
    struct Case {
        // Left out, `asked` means that the command must request nothing from the host.
        std::string before, text, after, asked = "";
    };
    // A command without a usable value mostly clears its field: "timer" drops the list, and an
    // empty lua_do body removes the script, while a body that merely begins with "ending" is kept.
    // Prices are cut to whole numbers, 2.7 to 2; -0.5 becomes 1 and is reported; "y" is left out.
    // "!!x" has no readable count and goes back 1 step, "!!!3" goes back 3 and also sets forget.
    const Case cases[] = {
        {R"({"id":4})", "№", "[]"},
        {R"({"isBack":true,"onCurrent":true})", "! 7", R"({"id":7})"},
        {"{}", "!дальше", R"({"id":9})"},
        {"{}", "!0x10", R"({"id":9})"},
        {"{}", "!this", R"({"id":2,"onCurrent":true})"},
        {"{}", "!!x", R"({"backstepCount":1,"id":2,"isBack":true})"},
        {"{}", "!!!3", R"({"backstepCount":3,"forget":2,"id":2,"isBack":true})"},
        {"{}", "!quest 1003", R"({"id":1,"targetbookid":1003})"},
        {R"({"isBack":true})", R"(goto ["v"])", R"({"go_to":["v"],"id":2})"},
        {"{}", R"(run ["home"])", R"({"id":5,"run":["home"]})"},
        {"{}", R"(run ["global x"])", R"({"id":0,"run":["global x"]})"},
        {R"({"id":3,"run":[3]})", "run away", R"({"id":3})"},
        {"{}", "# [[2,12]]", R"({"forget":[[2,12]]})"},
        {"{}", "#+5", R"({"addToHistory":5})"},
        {R"({"need":3})", "? []", "[]"},
        {R"({"need":3})", "??", R"({"need":3,"need_ever":true})"},
        {"{}", "?or [1,2]", R"({"need":[1,2],"need_sometimes":true})"},
        {"{}", R"(var set from [1,"a<plus>","b"])", R"({"var_set_from":[1,"a+","b"]})"},
        {R"({"var_set":[1]})", "var settle", "[]"},
        {"{}", "update [5]", R"({"update":[5]})"},
        {"{}", "room [60]", "[]"},
        {"{}", "reset timer [1]", "[]"},
        {R"({"timer":["t",5]})", "timer", "[]", "drop t"},
        {"{}", R"(paid answer ["x",2.7])", R"({"paid_answer":["x",2]})"},
        {"{}", R"(paid answer ["x",-0.5])", R"({"paid_answer":["x",1]})", "price"},
        {"{}", R"(paid answer ["x","y"])", R"({"paid_answer":["x"]})"},
        {"{}", "authors ad", R"({"authorsAd":""})"},
        {R"({"authorsAd":""})", "authors ad", "[]"},
        {"{}", "input имя", R"({"input_var":"имя"})"},
        {R"({"super_calculate":true})", "calculate", R"({"calculate":true,"id":2,"super_calculate":false})"},
        {R"({"comment":true})", "inactive now", R"({"comment":false})"},
        {"{}", R"(icon ["a.gif"])", "[]"},
        {"{}", "text color", R"({"text_color":[0,0,0]})"},
        {R"({"bg_color":[1,0,0]})", "bg color []", "[]"},
        {"{}", R"(init sound ["a","x.mp3"])", R"({"initSounds":["a","x.mp3"]})", "sound x.mp3"},
        {"{}", "https://example.com/a b", R"({"url":"https://example.com/ab"})"},
        {"{}", "function lua_if() end", R"({"lua_if":"function lua_if() end"})", "check"},
        {R"({"lua_do":"x"})", "function lua_do()\nend", "[]"},
        {R"({"lua_if":"x"})", "function lua_if()\nend\n-- later", "[]"},
        {"{}", "function lua_do()\nending = 1 end", R"({"lua_do":"function lua_do()\nending = 1 end"})",
         "check"},
        {"{}", "luaModuleUpdate http://m", "[]", "module http://m"},
    };
    for (const auto& [before, text, after, asked] : cases) {
        // A new desk for every case keeps fields and requests from running over into the next.
        Desk desk(before);
        EXPECT_TRUE(desk.type(text)) << text;
        EXPECT_EQ(desk.answer(), after) << text;
        EXPECT_EQ(desk.asked, asked) << text;
    }
}

TEST(CommandLanguage, EachWordOnVariablesWritesTheFieldOfItsName) {
    for (const std::string_view word : commandWords()) {
        if (!word.starts_with("var ")) continue;
        Desk desk;
        desk.type(std::string(word) + " [1]");
        // The field is the word with underscores for blanks: "var set from [1]" gives
        // {"var_set_from":[1]}.
        EXPECT_EQ(desk.answer(), "{\"" + krumoReplace(word, " ", "_").text + "\":[1]}");
    }
}

TEST(CommandLanguage, LeavesACaptionAlone) {
    Desk desk;
    desk.busy = true;
    // A leading blank, a capital letter or a word further in keeps a text from being a command;
    // the link is turned down because the host is busy.
    for (const char* text : {"", " !7", "Up the hill", "empty room", "http://example.com/a.png"})
        EXPECT_FALSE(desk.type(text)) << text;
    EXPECT_EQ(desk.answer(), "[]");
}

TEST(CommandLanguage, ABatchOnlySwitchesFlagsOn) {
    Desk desk;
    // A second "show ad" in a batch leaves showAd on instead of switching it back.
    for (const char* text : {"show ad", "show ad", "??", "??"}) desk.type(text, true);
    EXPECT_EQ(desk.answer(), R"({"need_ever":false,"showAd":true})");
}

TEST(CommandLanguage, EditsThePage) {
    // Each command acts on the second place. "copy this;up;paste here" stores b, moves it up to
    // give bac, and then pastes over a, which gives bbc. A place or page that does not exist, as
    // in "move 4" or "copy all 9", changes nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"up", "B:bac"},
        {"upd;up", "B:abc"},
        {"down", "B:acb"},
        {"move 3", "B:acb"},
        {"move 4", "B:abc"},
        {"duplicate", "B:abbc"},
        {"copy text 2", "BB:abc"},
        {"copy answers 2", "B:abc"},
        {"copy images 1", "B:abcq"},
        {"copy all 1", "BA:abcpq"},
        {"copy all [1,7001]", "BA:abcpq"},
        {"copy all 9", "B:abc"},
        {"copy all [1,0.5]", "B:abc"},
        {"clear images", "B:bc"},
        {"clear page;up;duplicate;left", "B:"},
        {"paste here", "B:abc"},
        {"copy this;up;paste here", "B:bbc"},
    };
    for (const auto& [texts, outline] : cases) {
        Desk desk(R"({"text": "b"})");
        // Commands that find nothing to change, as on a cleared page, still count as commands and
        // not as captions.
        for (const std::string& text : split(texts, ";")) EXPECT_TRUE(desk.type(text));
        EXPECT_EQ(desk.outline(), outline) << texts;
    }
}

TEST(CommandLanguage, UltraCopyChangesEveryMatchingAnswer) {
    // The text b goes into every match on both pages, so p on page 1 counts without showing in the
    // outline. Id 2 matches p and c, giving 2. With "or" a joins them, giving 3. With "xor" c fits
    // both conditions and drops out, leaving p. No condition matches nothing.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {R"({"id": 2})", "2", "B:abb"},
        {R"({"id": 2, "text": "p"})", "1", "B:abc"},
        {R"({"id": 2, "text": "a", "mode": "or"})", "3", "B:bbb"},
        {R"({"id": 2, "text": "c", "mode": "xor"})", "1", "B:abc"},
        {R"({"mode": "and"})", "0", "B:abc"},
    };
    for (const auto& [search, count, outline] : cases) {
        Desk desk(R"({"text": "b"})");
        desk.type(R"(ultra_copy {"paste": ["text"], "search": )" + search + "}");
        EXPECT_EQ(desk.asked, count) << search;
        EXPECT_EQ(desk.outline(), outline) << search;
    }
}

TEST(CommandLanguage, UltraCopyTakesWhatFromLacksFromTheEditedAnswer) {
    Desk desk(R"({"var_add": ["a", 1]})");
    desk.type(
        R"(ultra_copy {"search": {"text": "q"}, "paste": ["id", "var_add", "url"], "from": [7, false]})");
    const Answer changed = desk.pages.page(1).answer(2);
    EXPECT_EQ(json::encode2(changed.table()), R"({"id":7,"text":"q","var_add":["a",1]})");
    // The contents are equal, so the two can differ only as tables: the answer must get a list of
    // its own, or editing one would change the other.
    EXPECT_NE(changed.list(field::var_add), desk.pages.page(2).answer(2).list(field::var_add));
}

TEST(GuideBook, EveryExampleIsACommandThatTakesEffect) {
    ShippedServer server;
    Lua lua;
    const Pages guide(json::decode(lua, server.library.findBook(1004)->pages).asTable());
    int examples = 0;
    // Stops at the first gap in the page ids.
    for (PageId id = kFirstPage; guide.has(id); ++id) {
        for (const std::string& line : split(guide.page(id).text(), "\n")) {
            std::string example = line.substr(0, line.find(" — "));
            if (example.ends_with(';')) example.pop_back();
            // A line ending in ] counts as an example even if the command is refused, so a
            // misspelt one fails below instead of being skipped as prose.
            if (example.empty() || (!example.ends_with(']') && !Desk().type(example))) continue;
            ++examples;
            EXPECT_TRUE(Desk(R"({"text": "b"})").takesEffect(example)) << example;
        }
    }
    // Keeps the test from passing on a guide whose layout no longer yields examples.
    EXPECT_GT(examples, 20);
}

TEST(HelpTexts, EveryExampleIsACommandThatTakesEffect) {
    for (const char* language : {"ru", "en"}) {
        AppSetup setup = shippedBook();
        setup.system.preferredLanguage = language;
        const TestApp app(setup);
        const HelpTexts& help = app.m().commands.helpTexts;
        EXPECT_EQ(help.size(), 32U);

        for (const auto& [key, text] : help) {
            // A paragraph of two or more lines is an example, with its effect on the last line.
            int examples = 0;
            for (const std::string& paragraph : split(text, "\n\n")) {
                const std::size_t effect = paragraph.rfind('\n');
                if (effect == std::string::npos) continue;
                ++examples;
                // Cuts at the last line break, so a script of several lines stays whole.
                const std::string example = paragraph.substr(0, effect);
                Desk desk(R"({"text": "b"})");
                EXPECT_TRUE(desk.takesEffect(example)) << example;
                if (example.starts_with("function")) {
                    // Taking effect shows just that the script was stored; running it shows that
                    // Lua accepts it.
                    EXPECT_TRUE(desk.lua.runCode(example).ok()) << example;
                }
            }
            // Counted per text, so one that has lost its blank lines is noticed by its key.
            EXPECT_GT(examples, 0) << key;
        }
    }
}

}  // namespace
}  // namespace moon::test
