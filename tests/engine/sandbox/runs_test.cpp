/*
 * Runs Lua through the sandbox of a test engine and checks what a script returns, what it leaves
 * in the book's variables and which error dialogs it raises. run() wraps its statements as the
 * body of lua_do on the first line, so line numbers in the messages count from the start of those
 * statements. errors() both reads and closes the dialogs, and the fixture's TearDown calls it once
 * more, so a test that provokes an error has to collect it or it fails at the end.
 */
#include <fstream>
#include <sstream>

#include "sandbox_fixture.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Scripts = SandboxFixture;

TEST_F(Scripts, GiveTheFirstResultOfTheFunctionNamedByTheKind) {
    EXPECT_EQ(sandbox.runDeployLua("function lua_if() return 1, 2 end -- note", "lua_if"), 1);
    EXPECT_TRUE(variable("lua_if").isNil());
    // The code defines some other function, so there is nothing to call under the given name and
    // the result is nil, without an error.
    EXPECT_TRUE(sandbox.runDeployLua("function other() return 1 end", "lua_if").isNil());
    // With no name given, the statements run but their own return value is not handed back. The x
    // they set stays a book variable, and the next line builds on it: 1 + 1 gives 2.
    EXPECT_TRUE(sandbox.runDeployLua("type = 5; x = 1; return 1").isNil());
    EXPECT_EQ(run("return runLua('function inner() return x + 1 end', 'inner')"), 2);
}

TEST_F(Scripts, UnknownNamesAreTheLocalVariablesOfTheMoment) {
    EXPECT_TRUE(run("x = 1; g.y = 2; return missing").isNil());
    EXPECT_EQ(variable("x"), 1);
    EXPECT_EQ(variable("global y"), 2);

    // The whole set of variables is swapped, and the next run has to look x up in the new set,
    // where it is missing.
    app->variables.replaceVars({});
    EXPECT_TRUE(run("return x").isNil());
    // Between default_env() and vars_env() plain names are not book variables: hidden gets nil
    // although x is 3, and z = 4 never reaches the variables. Back in vars_env(), "hidden or x"
    // falls through to 3.
    EXPECT_EQ(run("x = 3; default_env(); local hidden = x; z = 4; vars_env(); return hidden or x"), 3);
    EXPECT_TRUE(variable("z").isNil());
}

TEST_F(Scripts, WorkOnTheLiveBook) {
    // The fixture visited page 2, so once 3 is appended the entry below the top is 2.
    EXPECT_EQ(run("pages[3].text = 'new'; table.insert(history, 3); return history[#history - 1]"), 2);
    EXPECT_EQ(app->book.page(3).text(), "new");
    EXPECT_EQ(app->history.top(), HistoryEntry(3));
    // The chain reaches 'none' only if every call before it gives nil or false, for the existing
    // page 3 as well as for page 99.
    EXPECT_EQ(run("return saveTableToPage(nil, 3) or getTableFromPage(3) or getTableFromPage(99) or 'none'"),
              "none");
    // The extra parentheses cut the results of pcall down to the first, false, which shows that
    // saving to a page the book lacks raises an error.
    EXPECT_EQ(run("return (pcall(saveTableToPage, {}, 99))"), false);

    run("showPage{id = 3}");
    app.wait(1s);
    EXPECT_EQ(app->book.currentPage, 3);
}

TEST_F(Scripts, ReplaceLastingEntriesForTheirOwnBookOnly) {
    sandbox.define("ads", app.json(R"({"kind": "inert"})"));
    run("findAngleDegrees = 1; pages = 1; ads.kind = 1; draw.rect = 1; json.encode = 1; "
        "function string.upper() return 'mine' end");
    // The replaced function reads as 1, while the assignment to pages had no effect. The new
    // string.upper is also what the method call on a string finds.
    EXPECT_EQ(run("return findAngleDegrees .. type(pages) .. ('a'):upper()"), "1tablemine");

    // Opening another book brings the built-in entries back, and those given by define() with
    // them, so nothing one book overwrote is met by the next.
    app->stories.openBook(TestEngine::kBook + 1);
    EXPECT_EQ(run("return findAngleDegrees(0, 0, 0, 0) .. ads.kind .. type(draw.rect) .. "
                  "json.encode(('a'):upper())"),
              R"(180inertfunction"A")");
}

TEST_F(Scripts, ReachNothingOutsideTheirBook) {
    for (const std::string name : {"_G",
                                   "io",
                                   "debug",
                                   "package",
                                   "require",
                                   "module",
                                   "dofile",
                                   "load",
                                   "setfenv",
                                   "newproxy",
                                   "m",
                                   "os.execute",
                                   "os.getenv",
                                   "os.remove",
                                   "os.exit",
                                   "os.setlocale",
                                   "string.dump",
                                   "('').dump",
                                   "getmetatable('')",
                                   "getmetatable(draw.group())",
                                   "draw.group().parent"}) {
        // A name that raised an error instead of reading as nil or false would add a dialog and
        // break the check for a single error below.
        EXPECT_FALSE(run("return " + name).truthy()) << name;
    }
    EXPECT_EQ(run("return getfenv(0).no .. loadstring('').no .. loadfile('x').no"), "nonono");
    // Lua receives the escape character followed by "Lua", the opening of a precompiled chunk,
    // which is refused before it runs.
    run("runLua('\\27Lua')");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("bytecode")));
}

TEST_F(Scripts, UseTheAppsClockAndTheRoomsGenerator) {
    EXPECT_EQ(run("return os.time()"), app.clock().sinceEpoch().count());
    EXPECT_EQ(run("return os.date('!%Y-%m-%d')"), "2025-01-15");
    app.platform().random.seed(7);
    // Equal seeds give equal draws, so this holds only while nothing else draws from the room's
    // generator between the seeding and the run.
    EXPECT_EQ(run("return math.random(1e6)"), Random(7).between(1, 1'000'000));
}

TEST_F(Scripts, AnErrorNamesTheFunctionThePageAndTheLine) {
    EXPECT_TRUE(run("x = 1\n\nerror('oops')").isNil());
    EXPECT_EQ(variable("x"), 1);
    EXPECT_EQ(run("runLua('error({})'); return 'goes on'"), "goes on");
    run("x = 2\n+");
    EXPECT_EQ(variable("x"), 1);

    app.wait(1s);
    EXPECT_FALSE(app.shows("Показать код с ошибкой"));
    // An error inside runLua is named after runLua and does not stop the script around it. A table
    // as the error value carries no position, hence "table" without a line.
    EXPECT_THAT(errors(), ElementsAre("Ошибка в функции lua_do на странице 2.\nСтрока 3: oops",
                                      "Ошибка в функции runLua на странице 2.\ntable",
                                      HasSubstr("Строка 3: unexpected")));
}

TEST_F(Scripts, TheAuthorIsLedToTheIncludedPageAndTheCode) {
    const std::string code = "function lua_if() return nil + 1 end";
    // Page 2 is on show but includes page 3, where the failing code stands, so the message has to
    // name page 3.
    app->book.page(2).answer(1).set(field::run, app.json("[3]"));
    app->book.page(3).answer(1).set(field::lua_if, code);
    app.above.myBooksList = true;

    sandbox.runDeployLua(code, "lua_if");
    app.answerDialog("Показать код с ошибкой");
    EXPECT_TRUE(app.waitFor(code));
    // Going back from the code returns to the error dialog, which is still there for errors() to
    // collect.
    app.answerDialog("Назад");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("lua_if на странице 3.")));
}

TEST_F(Scripts, AHostileScriptEndsInOneDialogAndTheNextOneRuns) {
    app.core().lua.setLimits({.time = 200ms, .memory = 8 << 20});
    // Some of these catch the stop with pcall and carry on, some spend their time or memory inside
    // one library call or in the parser, and some pile up timers or objects.
    for (const char* hostile : {
             "while true do pcall(runLua, 'while true do end') end",
             "code = 'pcall(runLua, code) pcall(runLua, code)'; runLua(code)",
             "local s = 'x' while true do s = s .. s end",
             "unpack({}, 0, 2^31 - 1)",
             "string.rep('ab', 2^30)",
             "('a'):rep(3e5):match(('a?'):rep(3e5))",
             "('a'):rep(40):find(('a*'):rep(40) .. 'b')",
             "runLua('return a' .. (' and a'):rep(1e6))",
             "while true do timers.after(1e9, print) end",
             "while true do draw.group() end",
         }) {
        run(hostile);
        EXPECT_EQ(errors().size(), 1) << hostile;
        EXPECT_EQ(run("return 'fine'"), "fine") << hostile;
    }
}

TEST_F(Scripts, ThoseOfOneTurnShareTheTimeAndBuryNoReaderInDialogs) {
    app.core().lua.setLimits({.time = 300ms});
    // Reads the limit at the moment of the call, so a script can report how much time it has been
    // left.
    sandbox.define("allowance", app.core().lua.function(
                                    [this](const Args&) { return app.core().lua.limits().time.count(); }));
    // Nothing waits between these runs, so they belong to one turn and draw on the same 300 ms.
    // errors() waits, which ends the turn and restores the full allowance.
    for (int script = 0; script < 40; ++script) run("while true do end");
    EXPECT_LT(run("return allowance()").asNumber(), 10);
    EXPECT_EQ(errors().size(), 21);
    EXPECT_EQ(run("return allowance()"), 300);
}

TEST_F(Scripts, AStoppedFloodOfDialogsLeavesOnlyTheStopToTell) {
    app.core().lua.setLimits({.time = 200ms});
    for (const std::string flood : {
             "for i = 1, 1e6 do dialog{header = 'h' .. i, text = 't'} end",
             "timers.after(10, function() for i = 1, 1e6 do dialog{text = 't'} end end)",
             "dialog{text = 't', answers = {{text = 'Again', pressListener = function() "
             "for i = 1, 1e6 do dialog{text = 't'} end end}}}",
         }) {
        // These dialogs were queued before the flood and have to outlive it, while those of the
        // stopped script are dropped.
        run("for i = 1, 30 do dialog{text = 'Earlier'} end");
        run(flood);
        int earlier = 0;
        // Each wait also gives the delayed flood time to start. "Again" is answered and not
        // removed, because its listener is what starts the third flood.
        for (app.wait(1s); app.shows("Earlier") || app.shows("Again"); app.wait(1s)) {
            if (app.shows("Again")) {
                app.answerDialog("Again");
                continue;
            }
            ++earlier;
            app.core().dialogs.removeMessage();
        }
        EXPECT_EQ(earlier, 30) << flood;
        EXPECT_THAT(errors(), ElementsAre(HasSubstr("the script has run for too long"))) << flood;
        EXPECT_FALSE(app.core().dialogs.activeMessage()) << flood;
    }
}

TEST_F(Scripts, ADialogWhoseListenerCannotCloseItIsClosed) {
    run("dialog{answers = {{text = 'Broken', pressListener = function() error('oops') end}}}");
    app.answerDialog("Broken");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("oops")));

    run("dialog{answers = {{text = 'Stale', pressListener = function() g.ran = 1 end}}}");
    run("for i = 1, 50 do dialog{text = 'Queued'} end");
    // After a reset the open dialog can still be answered, but its listener no longer runs, and
    // the 50 queued behind it are gone.
    sandbox.reset();
    app.answerDialog("Stale");
    EXPECT_FALSE(app.core().dialogs.activeMessage());
    EXPECT_TRUE(variable("global ran").isNil());
}

TEST_F(Scripts, TheExamplesOfTheManualRun) {
    std::ostringstream file;
    file << std::ifstream(sourceDir() / "docs/scripting.md").rdbuf();
    const std::string manual = file.str();
    constexpr std::string_view kOpening = "```lua\n";
    int examples = 0;
    for (std::size_t at = 0; (at = manual.find(kOpening, at)) != manual.npos; ++examples) {
        at += kOpening.size();
        const std::string code = manual.substr(at, manual.find("```", at) - at);
        // The name lies between the first space and the first bracket: in "function lua_if()" it
        // starts at 9 and the bracket is at 15, which gives six characters.
        const std::size_t name = code.find(' ') + 1;
        sandbox.runDeployLua(code, code.substr(name, code.find('(') - name));
        // Leaves time for timers and animations, whose errors would come after the run itself.
        app.wait(5s);
        EXPECT_THAT(errors(), testing::IsEmpty()) << code;
        app.core().dialogs.removeMessage();
    }
    // Without this, a manual that could not be read would pass with no example run.
    EXPECT_GT(examples, 5);
}

}  // namespace
}  // namespace moon::test
