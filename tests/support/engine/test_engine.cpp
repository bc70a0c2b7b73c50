/*
 * Puts an `Engine` on the test core, with a single fake object behind all six of its ports. What
 * the engine asks of the ports is logged as text or kept in lists, which tests then inspect.
 * Layers start from the core upwards and stop in the reverse order.
 */
#include "support/engine/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "script/json.h"

namespace moon::test {

int FakePorts::count(std::string_view call) const {
    // Matches the whole text: "addExp" does not count an entry "addExp 8".
    return static_cast<int>(std::ranges::count(calls, call));
}

bool FakePorts::drawPageFunc(const PageDrawArgs& args) {
    draws.push_back(args);
    // The callback may remove the very group being drawn into; the result then tells the caller
    // that the drawing did not survive.
    if (onDraw) onDraw();
    return !args.draw.gone();
}

void FakePorts::newGoAway(Leaving, const Group& view) {
    calls.emplace_back("newGoAway");
    view.remove();
}

std::string chainOfPages(int count) {
    std::string book = "[";
    for (int page = 1; page <= count; ++page) {
        const std::string id = std::to_string(page);
        // The remainder closes the ring: with three pages, 1 leads to 2, 2 to 3, and 3 % 3 + 1
        // gives 1. A single page leads to itself.
        book += R"({"answers":[{"id":)" + std::to_string(page % count + 1) + R"(,"text":"дальше"}],"id":)" +
                id + R"(,"text":"Страница )" + id + "\"}" + (page < count ? "," : "");
    }
    return book + "]";
}

TestEngine::TestEngine(const TestCoreOptions& options) : TestCore(options) {
    start();
}

void TestEngine::start() {
    engine_ = std::make_unique<Engine>(core(), above.ports());
    engine_->stories.openBook(kBook);
}

void TestEngine::restart() {
    // The engine refers to the core, so it goes before the core is replaced.
    engine_.reset();
    TestCore::restart();
    start();
}

void TestEngine::setPages(std::string_view json) {
    // The text is decoded under the id of the open book, so a book must be open; `start` sees to
    // that.
    const auto download = BookDownload::decode(core().lua, *engine_->book.bookId(), json);
    ASSERT_TRUE(engine_->stories.loadStoryFromVar(download)) << json;
}

void TestEngine::becomeAuthor() {
    core().profile.myBooks().append(engine_->book.bookId());
    engine_->book.canEdit = true;
}

void TestEngine::visit(PageRef page) {
    engine_->pipeline.showPage(AskedBy::Reader, page);
    wait(500ms);
}

Value TestEngine::json(std::string_view text) const {
    Value value = json::decode2(core().lua, text);
    EXPECT_FALSE(value.isNil()) << text;
    return value;
}

}  // namespace moon::test
