// The real executable: its start, and what it takes of the machine.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <thread>

#include "books.h"
#include "engine/book_keys.h"
#include "meters.h"
#include "support/project_paths.h"

namespace moon::bench {
namespace {

namespace fs = std::filesystem;

/// A first launch of the single-book edition, which has come as far as its page.
class Run {
public:
    explicit Run(const fs::path& bundle) {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QString::fromStdString(test::binaryDir() / "glass-beacon"),
                       {"--size", "720x1280", "--data-dir", QString::fromStdString(data_.path()),
                        "--bundle-dir", QString::fromStdString(bundle)});
        while (!fs::exists(data_.path() / "documents" / book_key::last::lastLaunch)) {
            if (process_.waitForFinished(1) || process_.state() == QProcess::NotRunning) {
                throw std::runtime_error("the app did not start");
            }
        }
    }
    ~Run() {
        process_.kill();
        process_.waitForFinished();
    }

    std::int64_t id() const { return process_.processId(); }

private:
    test::TempDir data_;
    QProcess process_;
};

void startToPage(benchmark::State& state) {
    for ([[maybe_unused]] const auto iteration : state) {
        std::optional<Run> run;
        state.SetIterationTime(millisecondsOf([&] { run.emplace(test::binaryDir() / "bundle"); }) / 1000);
    }
    state.SetLabel("budget: 700 ms");
}
BENCHMARK(startToPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void largeBookAtRest(benchmark::State& state) {
    constexpr Seconds kSettleTime = 8s;
    constexpr Seconds kRest = 5s;
    const std::string book = bookText(kLargeBookPages);
    const test::TestApp withBundle(test::singleBook(book));
    const Run run(withBundle.directories().bundle);
    std::this_thread::sleep_for(kSettleTime);

    const double before = processorSeconds(run.id());
    for ([[maybe_unused]] const auto iteration : state) std::this_thread::sleep_for(kRest);
    state.counters["core_percent"] = 100 * (processorSeconds(run.id()) - before) / kRest.count();
    state.counters["resident_MB"] = residentMegabytes(run.id());
    state.SetLabel("budget: 1 % of a core; " + std::to_string(120 + 5 * book.size() / 1'000'000) + " MB");
}
BENCHMARK(largeBookAtRest)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace moon::bench
