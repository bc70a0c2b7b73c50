// The author's tools on the large book.
#include <benchmark/benchmark.h>

#include "authoring/search/search.h"
#include "books.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "script/json.h"
#include "script/lua.h"
#include "support/app/test_app.h"

namespace moon::bench {
namespace {

void wholeWordSearch(benchmark::State& state) {
    Lua lua;
    const Pages pages(json::decode(lua, bookText(kLargeBookPages)).asTable());
    for ([[maybe_unused]] const auto iteration : state) {
        benchmark::DoNotOptimize(searchInQuest(pages, {.sample = "маяк"}));
    }
    state.SetLabel("budget: 300 ms");
}
BENCHMARK(wholeWordSearch)->Unit(benchmark::kMillisecond);

/// From the tap to the first frame.
void openNavigator(benchmark::State& state) {
    test::TestApp app(test::library());
    app.openAsAuthor(bookText(kLargeBookPages));
    app.setReactionTime(0ms);
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        app.m().pipeline.showPageNew({.id = kLargeBookPages / 2});
        app.wait(1s);
        const Point button = app.findText("Показать навигатор").contentBounds().center();
        state.ResumeTiming();

        app.tapAt(button);
        benchmark::DoNotOptimize(app.pixelAt(button));
    }
    state.SetLabel("budget: 100 ms");
    if (!app.findText(std::to_string(kLargeBookPages / 2 + 1))) state.SkipWithError("no squares were drawn");
}
BENCHMARK(openNavigator)->Unit(benchmark::kMillisecond)->Iterations(20);

void saveEditedPage(benchmark::State& state) {
    test::TestApp app(test::library());
    app.openAsAuthor(bookText(kLargeBookPages));
    Stories& stories = app.m().stories;
    stories.saveStory(Save::Hard);
    app.wait(1min);

    double partsWritten = 0;
    app->files.setGate([&](FileOperation operation, std::string_view name) {
        if (operation == FileOperation::Write && name.find("part") != name.npos) ++partsWritten;
        return true;
    });
    int edits = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        app.m().book.pages().page(kLargeBookPages / 2).table().set(field::text, std::to_string(++edits));
        stories.saveStory();
        stories.checkSaveTimers();
    }
    app->files.setGate({});
    state.counters["parts"] = partsWritten / edits;
    state.SetLabel("budget: 1 part");
}
BENCHMARK(saveEditedPage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace moon::bench
