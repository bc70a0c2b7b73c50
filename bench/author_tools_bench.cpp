// The author's tools on the large book: whole-word search within 300 ms, the navigator within 100 ms.
#include <benchmark/benchmark.h>

#include "authoring/search/search.h"
#include "books.h"
#include "engine/pipeline.h"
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
    if (!app.findText(std::to_string(kLargeBookPages / 2 + 1))) state.SkipWithError("no squares were drawn");
}
BENCHMARK(openNavigator)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace moon::bench
