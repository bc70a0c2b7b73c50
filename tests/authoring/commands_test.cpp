#include "authoring/commands/commands.h"

#include <gtest/gtest.h>

#include "core/profile.h"
#include "core/storage.h"
#include "engine/engine.h"
#include "script/lua.h"
#include "support/app/with_server.h"

namespace moon::test {
namespace {

constexpr std::string_view kDraft =
    R"([{"id": 1, "text": "Черновик.", "answers": [{"id": 1, "text": "Первый"}, {"id": 1, "text": "Второй"}]}])";

class CommandsTest : public testing::Test {
protected:
    CommandsTest() { app.openAsAuthor(kDraft); }

    void type(std::string text) {
        EXPECT_TRUE(m.commands.saveOperators({.i = 1, .text = std::move(text)}));
        app.wait(1s);
    }
    std::string storedDraft() {
        m.stories.checkSaveTimers();
        return m.storage.loadData("story7001").value();
    }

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

TEST_F(CommandsTest, AModuleFollowsItsAnswerAndIsSaved) {
    server.serve("/fight.lua", "gold = 7");
    server.inject(Fault::hold, "fight");
    type("luaModuleUpdate " + server.url("/fight.lua"));
    type("down");
    server.release("fight");
    app.wait(1s);
    EXPECT_EQ(m.book.page(1).answer(2).get(field::lua_do), Value("function lua_do()\ngold = 7\nend"));
    EXPECT_NE(storedDraft().find("gold = 7"), std::string::npos);
}

TEST_F(CommandsTest, AModuleThatArrivesInAnotherBookChangesNothing) {
    server.serve("/fight.lua", "gold = 7");
    server.inject(Fault::hold, "fight");
    type("luaModuleUpdate " + server.url("/fight.lua"));
    app.openAsAuthor(kDraft, 7002);
    server.release("fight");
    app.wait(1s);
    EXPECT_FALSE(m.book.page(1).answer(1).has(field::lua_do));
    EXPECT_EQ(storedDraft(), kDraft);
}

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

    author.userId = m.profile.userIdGen3().value();
    type("copy all [1, 8002]");
    EXPECT_NE(storedDraft().find("Черновик. Общее. Личное."), std::string::npos);
}

TEST_F(CommandsTest, ScriptsCanAskTheHistory) {
    m.history.markVisited(m.lua.list({3, 12}));
    const auto ask = [&](const std::string& call) {
        return m.sandbox.runDeployLua("function f() return " + call + " end", "f");
    };
    EXPECT_EQ(ask("isHistoryContain(12, 3)"), Value(true));
    EXPECT_EQ(ask("isHistoryContain(12)"), Value());
    EXPECT_EQ(ask("isGlobalHistoryContain(1)"), Value(true));
}

}  // namespace
}  // namespace moon::test
