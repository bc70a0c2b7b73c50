#include "authoring/commands/commands.h"

#include <gtest/gtest.h>

#include "author_books.h"
#include "core/profile.h"
#include "core/storage.h"
#include "engine/engine.h"
#include "script/lua.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

constexpr std::string_view kDraft =
    R"([{"id": 1, "text": "Черновик.", "answers": [{"id": 1, "text": "Первый"}, {"id": 1, "text": "Второй"}]}])";

constexpr std::string_view kShippedBell = "super_vault/httpscontent.moon-scrolls.examplesoundsbell.wav.txt";

class CommandsTest : public testing::Test {
protected:
    CommandsTest() { app.openAsAuthor(kDraft); }

    void type(std::string text) {
        // Plays the part of saving the first answer with this text as its caption; the wait lets
        // replies that are not held arrive.
        EXPECT_TRUE(m.commands.saveOperators({.i = 1, .text = std::move(text)}));
        app.wait(1s);
    }
    std::string storedDraft() {
        // The save timers are run before the read, or an edit still waiting to be saved could be
        // missed.
        m.stories.checkSaveTimers();
        return m.storage.loadData("story7001").value();
    }

    // Declared ahead of `app`, which connects to it when built and, members being destroyed in
    // reverse, is gone before it.
    StandInServer server;
    TestApp app{connectedTo(server, library())};
    Main& m = app.m();
};

TEST_F(CommandsTest, AScriptIsCheckedOnline) {
    type("function lua_do() gold = 1 end");
    EXPECT_TRUE(app.shows("Ошибок в луа-коде не обнаружено"));
    type("function lua_do() gold = end");
    EXPECT_TRUE(app.shows("Обнаружена ошибка в луа-коде."));
}

// The script is as broken as the one above, yet an array in place of the expected object must read
// as a lost connection, not as a found error.
TEST_F(CommandsTest, AReplyThatIsNoObjectIsNoVerdict) {
    server.answerWith({.body = "[]"}, "");
    type("function lua_do() gold = end");
    EXPECT_TRUE(app.shows("Нет связи с сервером проверки луа."));
}

TEST_F(CommandsTest, AModuleReplacesAScriptOnlyOnceItHasArrived) {
    // A handle on the answer in the book, not a copy: what is set here is the script that the
    // command later replaces.
    const Answer answer = m.book.page(1).answer(1);
    answer.set(field::lua_do, "old");
    // Nothing is served at this address yet, so the load fails and the old script has to stay.
    type("luaModuleUpdate " + server.url("/fight.lua"));
    EXPECT_TRUE(app.shows("Модуль не был загружен."));
    EXPECT_EQ(answer.get(field::lua_do), Value("old"));

    server.serve("/fight.lua", "gold = 7");
    type("luaModuleUpdate " + server.url("/fight.lua"));
    // 3 is the length of "old". The module is wrapped as a function: 17 characters for the head, 8
    // for "gold = 7", 3 for "end" and two line breaks make 30.
    EXPECT_TRUE(app.waitFor("Символов до/после: 3/30"));
    EXPECT_TRUE(app.waitFor("Ошибок в луа-коде не обнаружено"));
    EXPECT_TRUE(app.shows("Lua модуль. Символов: 30"));
}

TEST_F(CommandsTest, AModuleDoesNotBringBackABookThatWasLeft) {
    server.library.addAccount("a@example.com", "secret", "Автор");
    m.account.email = "a@example.com";
    m.account.pass = "secret";
    server.serve("/fight.lua", "gold = 7");
    // Holds the module back until release(), so that it arrives after the book has been closed.
    server.inject(Fault::Hold, "fight");
    type("luaModuleUpdate " + server.url("/fight.lua"));
    app.press(Key::Back);
    app.answerAlert("НЕ сохранять");
    server.release("fight");
    app.wait(1s);
    EXPECT_FALSE(app.shows("Черновик."));
}

TEST_F(CommandsTest, AModuleFollowsItsAnswerAndIsSaved) {
    server.serve("/fight.lua", "gold = 7");
    server.inject(Fault::Hold, "fight");
    type("luaModuleUpdate " + server.url("/fight.lua"));
    // Moves the waiting answer to second place, so a module stored by position would end up in the
    // wrong one.
    type("down");
    server.release("fight");
    app.wait(1s);
    EXPECT_EQ(m.book.page(1).answer(2).get(field::lua_do), Value("function lua_do()\ngold = 7\nend"));
    EXPECT_NE(storedDraft().find("gold = 7"), std::string::npos);
}

TEST_F(CommandsTest, AModuleThatArrivesInAnotherBookChangesNothing) {
    server.serve("/fight.lua", "gold = 7");
    server.inject(Fault::Hold, "fight");
    type("luaModuleUpdate " + server.url("/fight.lua"));
    app.openAsAuthor(kDraft, 7002);
    server.release("fight");
    app.wait(1s);
    // Looks at the book now open; the next line looks at the one that asked.
    EXPECT_FALSE(m.book.page(1).answer(1).has(field::lua_do));
    EXPECT_EQ(storedDraft(), kDraft);
}

// Goes through the outcomes in turn: a book not on the device, one whose own script allows
// copying, one of another author, and the same book once its author is this user. The copied texts
// add up on the page.
TEST_F(CommandsTest, CopyingFromAnotherBookTakesItsPermissionOrItsAuthorship) {
    type("copy all [1, 8001]");
    EXPECT_TRUE(app.shows("Квест не обнаружен на устройстве."));
    app.tap("Ок");

    m.storage.saveData("story8001",
                       R"([{"text": " Общее.", "answers": [{"var_set": ["global allowCopy", 1]}]}])");
    type("copy all [1, 8001]");
    EXPECT_EQ(m.book.page(1).text(), "Черновик. Общее.");

    stand_in::Account& author = server.library.addAccount("a@example.com", "secret", "Автор");
    server.library.addBook({.id = 8002, .author = author.id});
    m.storage.saveData("story8002", R"([{"text": " Личное.", "answers": []}])");
    type("copy all [1, 8002]");
    EXPECT_TRUE(app.shows("необходимо быть его автором"));
    app.tap("Ок");

    // Changes the account on the server through the reference, so the same command now gets a yes.
    author.userId = m.profile.userIdGen3().value();
    type("copy all [1, 8002]");
    EXPECT_NE(storedDraft().find("Черновик. Общее. Личное."), std::string::npos);
}

TEST_F(CommandsTest, TheServersYesCopiesNothingIntoAnotherBook) {
    stand_in::Account& author = server.library.addAccount("a@example.com", "secret", "Автор");
    author.userId = m.profile.userIdGen3().value();
    server.library.addBook({.id = 8002, .author = author.id});
    m.storage.saveData("story8002", R"([{"text": " Личное.", "answers": []}])");
    server.inject(Fault::Hold, "isAuthor");
    type("copy all [1, 8002]");
    // Makes sure the question is already waiting at the server before the other book is opened.
    ASSERT_EQ(server.requests("isAuthor").size(), 1U);
    app.openAsAuthor(kDraft, 7002);
    server.release();
    app.wait(1s);
    EXPECT_EQ(m.book.page(1).text(), "Черновик.");
}

// The copied answer outlives a change of book and replaces the one it is pasted over.
TEST_F(CommandsTest, TheCopiedAnswerGoesIntoAnotherBook) {
    type("copy this");
    app.openAsAuthor(corridor(2), 7002);
    type("paste here");
    EXPECT_EQ(m.book.page(1).answer(1).text(), "Первый");
}

TEST_F(CommandsTest, ABulkEditIsSavedInEveryPart) {
    // 502 pages are enough for the book to be stored in parts, and each has one matching answer,
    // hence 502 replacements. Pages 2 and 502 are then read back as samples from near both ends.
    app.openAsAuthor(corridor(502), 7002);
    // Stores the book unchanged first, so that the second save has to carry the edit into parts
    // that already exist.
    m.stories.saveStory();
    type(R"(ultra_copy {"search": {"text": "Дальше"}, "paste": ["instant"], "from": [true]})");
    EXPECT_TRUE(app.shows("Количество замен: 502"));
    m.stories.saveStory();
    app.restart();
    // Main is asked for again after the restart instead of going through `m`, which was bound
    // before it.
    ASSERT_TRUE(app.m().bookFiles.isComplexQuest(7002));
    const Pages stored = app.m().bookFiles.readStored(7002);
    EXPECT_TRUE(stored.page(2).answer(1).has(field::instant));
    EXPECT_TRUE(stored.page(502).answer(1).has(field::instant));
}

TEST_F(CommandsTest, ASoundIsFetchedUnlessItPlays) {
    const std::string command = R"(init sound ["bell", ")" + server.url("/bell.wav") + "\"]";
    server.serve("/bell.wav", m.storage.loadDataFromResource(kShippedBell).value());
    server.inject(Fault::Garble, "bell");
    for (int times = 0; times < 3; ++times) type(command);
    // The first reply is spoilt, so the second command fetches again; by the third the sound plays
    // and no request is made.
    EXPECT_EQ(server.requests("bell").size(), 2U);
}

TEST_F(CommandsTest, ALinkBecomesThePagesPictureOnceItHasLoaded) {
    const std::string link = server.url("/map.png");
    // Nothing is served yet, so the picture fails to load and the link must not be stored.
    type(link);
    app.answerAlert("Ок");
    EXPECT_FALSE(m.book.page(1).answer(1).has(field::url));

    server.serve("/map.png", m.storage.loadDataFromResource("like.png").value());
    server.inject(Fault::Hold, "map");
    type(link);
    // While a picture is loading, another command is refused.
    EXPECT_FALSE(m.commands.saveOperators({.i = 2, .text = link}));
    server.release();
    app.wait(1s);
    app.answerAlert("хорошо");
    EXPECT_EQ(m.book.page(1).answer(1).imageUrl(), link);
    EXPECT_NE(storedDraft().find(link), std::string::npos);
    // The lock taken for loading must be given back, or the author could do nothing more.
    EXPECT_TRUE(m.busy.isntLocked());
}

TEST_F(CommandsTest, ScriptsCanAskTheHistory) {
    m.history.markVisited(m.lua.list({3, 12}));
    const auto ask = [&](const std::string& call) {
        return m.sandbox.runDeployLua("function f() return " + call + " end", "f");
    };
    EXPECT_EQ(ask("isHistoryContain(12, 3)"), Value(true));
    // The mark {3, 12} answers to (12, 3) but not to 12 alone, and the reply is then nil, not
    // false.
    EXPECT_EQ(ask("isHistoryContain(12)"), Value());
    EXPECT_EQ(ask("isGlobalHistoryContain(1)"), Value(true));
    // The entry is written under the text '9' and found by the number 9. The function called on
    // the spot is needed because `ask` puts "return" in front, where a statement would not fit.
    EXPECT_EQ(ask("(function() globalHistory['9'] = 'x' return isGlobalHistoryContain(9) end)()"),
              Value(true));
}

}  // namespace
}  // namespace moon::test
