// What a reader feels: page turns, frames and the shelves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "books.h"
#include "engine/pipeline.h"
#include "meters.h"
#include "online/catalogue/catalogue.h"
#include "online/server/catalogue_data.h"

namespace moon::bench {
namespace {

constexpr Milliseconds kTurnTime = 1200ms;

// Reads a single-book app by tapping answers, and paints its frames without a window. The painter
// keeps a reference to the app, so the app is declared first.
class Reader {
public:
    explicit Reader(int pages) : app(test::singleBook(bookText(pages))) { app.setReactionTime(0ms); }

    /// Where the answer that leads to the next page is drawn.
    Point nextAnswer() const {
        const Page page = app.m().book.pages().page(app.m().book.currentPage.value());
        // Lua lists count from 1, so this is the first answer, which leads to the next page. It is
        // found on the screen by its text.
        return app.findText(page.table()[field::answers][1][field::text].textForm()).contentBounds().center();
    }

    /// Gives the real time of all but the search for the answer and the frames in motion.
    double turnPage() {
        // The answer is looked up before the clock starts, and the page is noted so that the turn
        // can be checked afterwards.
        const Point answer = nextAnswer();
        const auto from = app.m().book.currentPage;
        const double spent = millisecondsOf([&] {
            app.tapAt(answer);
            app.wait(kTurnTime);
            // One frame is painted, after the turn has had its time.
            painter.paint();
        });
        // A tap that missed would otherwise be counted as a very quick turn.
        if (app.m().book.currentPage == from) throw std::logic_error("the page did not turn");
        return spent;
    }

    test::TestApp app;
    Painter painter{app};
};

void pageTurn(benchmark::State& state) {
    Reader reader(static_cast<int>(state.range()));
    Samples turns;
    for ([[maybe_unused]] const auto iteration : state) turns.add(reader.turnPage());
    state.counters["median_ms"] = turns.quantile(0.5);
    state.SetLabel("budget: median 8 ms; 20000 at most 1.25 x 100");
}
// 90 turns are fewer than the 100 pages of the small book, so the walk from page to next page
// meets no page twice in either book.
BENCHMARK(pageTurn)
    ->Arg(kSmallBookPages)
    ->Arg(kLargeBookPages)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(90);

void frameAtRest(benchmark::State& state) {
    Reader reader(kSmallBookPages);
    // The turn ends with a paint, so the loop below repaints a page that has already been drawn
    // once.
    reader.turnPage();
    for ([[maybe_unused]] const auto iteration : state) reader.painter.paint();
    Samples repaints;
    // The painter has just painted the current revision, so a sample is added here only if the
    // scene changes by itself during the ten seconds. The count should stay 0.
    reader.painter.run(10s, repaints);
    state.counters["repaints"] = static_cast<double>(repaints.count());
    state.SetLabel("budget: 4 ms; no repaint");
}
BENCHMARK(frameAtRest)->Unit(benchmark::kMillisecond);

void reportFrames(benchmark::State& state, const Samples& frames) {
    state.counters["frames"] = static_cast<double>(frames.count());
    state.counters["p95_ms"] = frames.quantile(0.95);
    state.SetLabel("budget: p95 16 ms");
}

// Each pass leaves the current page one way and brings in the following page another way. The
// samples come from the frames painted meanwhile, not from the time of the pass, and at 17 ms a
// step one pass gives at most 71 of them.
void transition(benchmark::State& state, Leaving leaving, Arrival arrival) {
    Reader reader(kSmallBookPages);
    Pipeline& pipeline = reader.app.m().pipeline;
    Samples frames;
    PageId page = kFirstPage;
    for ([[maybe_unused]] const auto iteration : state) {
        pipeline.goAway(leaving);
        pipeline.showPageNew(AskedBy::Reader, {.id = ++page, .zr_transition = arrival});
        reader.painter.run(kTurnTime, frames);
    }
    reportFrames(state, frames);
}

// Five passes are enough, as together they can give up to 355 frames for the quantile.
void fiveTurns(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->Iterations(5);
}
BENCHMARK_CAPTURE(transition, standard, Leaving::Standard, Arrival::Standard)->Apply(fiveTurns);
BENCHMARK_CAPTURE(transition, rect, Leaving::Rect2, Arrival::Rect)->Apply(fiveTurns);
BENCHMARK_CAPTURE(transition, card, Leaving::Left, Arrival::Card)->Apply(fiveTurns);
BENCHMARK_CAPTURE(transition, close, Leaving::Close, Arrival::Appear)->Apply(fiveTurns);
BENCHMARK_CAPTURE(transition, blackout, Leaving::Blackout, Arrival::Appear)->Apply(fiveTurns);
BENCHMARK_CAPTURE(transition, flash, Leaving::Flash, Arrival::Appear)->Apply(fiveTurns);

/// An author's books stand two in a row, which makes the longest column.
void scrollShelves(benchmark::State& state) {
    test::TestApp app(test::library());
    CatalogueAnswer answer{.kind = CatalogueAnswer::Kind::OneAuthor};
    for (BookId id = 1; id <= 1000; ++id) {
        answer.books.push_back({.id = id, .name = "Книга номер " + std::to_string(id), .len = 1000 * id});
    }
    app.m().catalogue.showBooks(answer);
    app.wait(5s);
    Painter painter(app);
    Samples frames;
    for ([[maybe_unused]] const auto iteration : state) {
        // The wheel is turned inside the timed part of every step, so handling the scroll counts
        // towards its frame. Ten seconds make 589 steps.
        painter.run(10s, frames, [&] { app->scene.wheel({360, 640}, 40); });
    }
    reportFrames(state, frames);
}
BENCHMARK(scrollShelves)->Unit(benchmark::kMillisecond)->Iterations(1);

void memoryOverTurns(benchmark::State& state) {
    constexpr int kWarmUpTurns = 500;
    Reader reader(kLargeBookPages);
    // What the first turns take up for good is taken before the first reading, so that the growth
    // is that of the 5000 turns that follow.
    for (int turn = 0; turn < kWarmUpTurns; ++turn) reader.turnPage();
    // The app runs inside the benchmark's own process, so the figure covers both.
    const double before = residentMegabytes(getpid());
    for ([[maybe_unused]] const auto iteration : state) reader.turnPage();
    state.counters["growth_MB"] = residentMegabytes(getpid()) - before;
    state.SetLabel("budget: flat");
}
BENCHMARK(memoryOverTurns)->Unit(benchmark::kMillisecond)->Iterations(5000);

}  // namespace
}  // namespace moon::bench
