#pragma once

#include <gmock/gmock.h>

#include "support/engine/test_engine.h"

namespace moon::test {

/// A book of three pages, with page 2 on show and a canvas in the middle of the screen.
struct SandboxFixture : testing::Test {
    SandboxFixture() {
        app.setPages(chainOfPages(3));
        app.visit(2);
        canvas = Group::create(app->pipeline.view(), {.x = 360, .y = 640});
        sandbox.setCanvas(canvas);
    }

    /// Runs the statements as the body of `lua_do`, on its first line.
    Value run(const std::string& body) {
        return sandbox.runDeployLua("function lua_do() " + body + "\nend", "lua_do");
    }

    Value variable(std::string_view name) const { return app->variables.get(name); }

    /// Closes the dialogs one by one and gives their texts.
    std::vector<std::string> errors() {
        std::vector<std::string> texts;
        for (app.wait(1s); app.shows("Ошибка Lua"); app.wait(1s)) {
            texts.push_back(app.findText("Ошибка в функции").text());
            app.core().dialogs.removeMessage();
        }
        return texts;
    }

    void TearDown() override { EXPECT_THAT(errors(), testing::IsEmpty()); }

    TestEngine app;
    Sandbox& sandbox = app->sandbox;
    Group canvas;
};

}  // namespace moon::test
