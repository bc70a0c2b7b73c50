// The author's tools on the large book.
#include <benchmark/benchmark.h>

#include "authoring/search/search.h"
#include "books.h"
#include "core/balance.h"
#include "engine/pipeline.h"
#include "engine/stories.h"
#include "meters.h"
#include "script/json.h"
#include "script/lua.h"
#include "support/app/test_app.h"

namespace moon::bench {
namespace {

// Decoding the book and the collection after it stay outside the loop, so the time is that of the
// search alone.
void wholeWordSearch(benchmark::State& state) {
    Lua lua;
    const Pages pages(json::decode(lua, bookText(kLargeBookPages)).asTable());
    // As before the walks it is weighed against: the collection that making the book leaves due
    // would fall on the first searches.
    lua.collectGarbage();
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
        // Every pass starts again from page 10000 with the clock stopped, and the second that
        // follows lets that page come in before the button is looked for.
        app.m().pipeline.showPageNew(AskedBy::Reader, {.id = kLargeBookPages / 2});
        app.wait(1s);
        const Point button = app.findText("Показать навигатор").contentBounds().center();
        state.ResumeTiming();

        app.tapAt(button);
        benchmark::DoNotOptimize(app.pixelAt(button));
    }
    state.SetLabel("budget: 100 ms");
    // The navigator opened by the last pass is still there, so the square of page 10001, next to
    // the page shown, has to be found. Without this check a tap that opened nothing would pass for
    // a fast one.
    if (!app.findText(std::to_string(kLargeBookPages / 2 + 1))) state.SkipWithError("no squares were drawn");
}
BENCHMARK(openNavigator)->Unit(benchmark::kMillisecond)->Iterations(20);

/// An edit as the editors make it, saved when the minute between writes has passed.
void saveEditedPage(benchmark::State& state) {
    const int pages = static_cast<int>(state.range());
    test::TestApp app(test::library());
    app.openAsAuthor(bookText(pages));
    Stories& stories = app.m().stories;
    OpenBook& book = app.m().book;
    // This full save comes before the gate is set, so its parts are not counted.
    stories.saveStory(Save::Hard);

    double partsWritten = 0;
    app->files.setGate([&](FileOperation operation, std::string_view name) {
        // A name with "_part3" in it counts, while the same name ending in "_backup" does not.
        const bool isPart = name.find("_part") != name.npos && !name.ends_with("_backup");
        if (operation == FileOperation::Write && isPart) ++partsWritten;
        return true;
    });
    int edits = 0;
    Samples saves;
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        app.wait(Balance::saveDelay);
        state.ResumeTiming();
        saves.add(millisecondsOf([&] {
            // The growing number gives each pass a text that differs from the last, so there is a
            // change to save.
            book.page(pages / 2).setText(std::to_string(++edits));
            book.whatPartShouldISave.mark(pages / 2);
            stories.saveStory();
        }));
    }
    // The gate refers to partsWritten, which is destroyed before the app is, so it must be taken
    // off here.
    app->files.setGate({});
    state.counters["median_ms"] = saves.quantile(0.5);
    // 15 parts written over 15 edits give 1, the budget.
    state.counters["parts"] = partsWritten / edits;
    state.SetLabel("budget: 1 part; 20000 at most 1.5 x 1000");
}
BENCHMARK(saveEditedPage)->Arg(1000)->Arg(kLargeBookPages)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace moon::bench
