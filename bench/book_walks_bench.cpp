// The walks over a whole book.
#include <benchmark/benchmark.h>

#include "books.h"
#include "engine/book_walks.h"
#include "engine/content.h"
#include "script/json.h"
#include "script/lua.h"

namespace moon::bench {
namespace {

template <class Walk>
void measure(benchmark::State& state, Walk walk, const char* budget = "budget: 150 ms for 20000, linear") {
    Lua lua;
    const Pages pages(json::decode(lua, bookText(static_cast<int>(state.range()))).asTable());
    // Making the book leaves a collection of all of it due, which would fall on the first walks.
    lua.collectGarbage();
    for ([[maybe_unused]] const auto iteration : state) benchmark::DoNotOptimize(walk(pages));
    state.SetLabel(budget);
    state.SetComplexityN(state.range());
}

void bookSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(kSmallBookPages)->Arg(kLargeBookPages / 4)->Arg(kLargeBookPages);
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void consistencyCheck(benchmark::State& state) {
    measure(state, [](const Pages& pages) { return findDeadEnds(pages, {.currentPage = 2}); });
}
BENCHMARK(consistencyCheck)->Apply(bookSizes);

void annotation(benchmark::State& state) {
    measure(state,
            [](const Pages& pages) { return measureBook(pages, [](PageId page) { return page % 2 == 0; }); });
}
BENCHMARK(annotation)->Apply(bookSizes);

void contentScan(benchmark::State& state) {
    measure(state, [](const Pages& pages) {
        return contentOf(pages, {.images = true, .icons = true, .sounds = true});
    });
}
BENCHMARK(contentScan)->Apply(bookSizes);

void findEmptyPage(benchmark::State& state) {
    measure(state, [](const Pages& pages) { return pages.firstUnusedPage(); });
}
BENCHMARK(findEmptyPage)->Apply(bookSizes);

/// What a save pays to find the part that has changed.
void encodeBook(benchmark::State& state) {
    measure(
        state, [](const Pages& pages) { return json::encode(pages.table()); }, "no budget");
}
BENCHMARK(encodeBook)->Apply(bookSizes);

}  // namespace
}  // namespace moon::bench
