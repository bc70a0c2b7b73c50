// The real executable: its start, and what it takes of the machine.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <thread>

#include "books.h"
#include "core/book_keys.h"
#include "meters.h"
#include "support/project_paths.h"
#include "support/temp_dir.h"

namespace moon::bench {
namespace {

namespace fs = std::filesystem;

/// Qt reports each frame that the window hands to the screen as a line on the error stream.
constexpr const char* kFrameLogRules = "qt.widgets.painting.info=true";
constexpr std::string_view kFrameShown = "qt.widgets.painting: Flushing ";
/// Far beyond any start, even on a busy machine.
constexpr Seconds kGiveUp = 60s;

/// A launch of the single-book edition, which has come as far as its page. Its data folder may hold
/// what an earlier run left there.
class Run {
public:
    /// Watching the frames costs the app a line of log for each of them.
    enum class Frames { Watched, Unwatched };

    Run(const fs::path& bundle, const fs::path& data, Frames frames = Frames::Unwatched)
        : watchesFrames_(frames == Frames::Watched), data_(data) {
        process_.setStandardOutputFile(QProcess::nullDevice());
        if (watchesFrames_) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_LOGGING_RULES", kFrameLogRules);
            process_.setProcessEnvironment(environment);
            process_.setReadChannel(QProcess::StandardError);
        } else {
            process_.setStandardErrorFile(QProcess::nullDevice());
        }
        process_.start(QString::fromStdString(test::binaryDir() / "glass-beacon"),
                       {"--size", "720x1280", "--data-dir", QString::fromStdString(data_), "--bundle-dir",
                        QString::fromStdString(bundle)});
    }
    ~Run() {
        process_.kill();
        process_.waitForFinished();
    }

    /// Until the first frame after the page show has begun. A page show first saves the reading
    /// position and then draws the page in the same step, so every frame that follows the saved
    /// position holds the page.
    void waitForPage() {
        if (!watchesFrames_) throw std::logic_error("the frames are not watched");
        // The single-book edition stores no position before it shows its first page.
        awaitFile([this] { return writtenSinceStart(book_key::currentPage.text); });
        forgetFrames();
        while (!framesShown()) awaitOutput();
    }

    /// Until the mark that a page show stores 350 ms after its page was drawn.
    void waitForLaunchMark() {
        awaitFile([this] { return writtenSinceStart(book_key::last::lastLaunch); });
    }

    std::int64_t id() const { return process_.processId(); }

private:
    fs::path documents() const { return data_ / "documents"; }

    /// Whether this run has written a key whose name ends so. An earlier run may have left one.
    bool writtenSinceStart(std::string_view ending) const {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(documents(), error)) {
            if (entry.path().filename().string().ends_with(ending) &&
                entry.last_write_time(error) >= startedAt_ && !error)
                return true;
        }
        return false;
    }

    template <class Condition>
    void awaitFile(Condition condition) {
        while (!condition()) awaitOutput();
    }

    /// Waits a millisecond at most, and keeps what the app wrote meanwhile.
    void awaitOutput() {
        if (process_.waitForFinished(0) || process_.state() == QProcess::NotRunning) {
            throw std::runtime_error("the app did not start");
        }
        if (std::chrono::steady_clock::now() > giveUp_)
            throw std::runtime_error("the app did not come so far");
        if (!watchesFrames_) return void(process_.waitForFinished(1));
        process_.waitForReadyRead(1);
        output_ += process_.readAllStandardError().toStdString();
    }

    /// Drops all that the app has written so far: those frames came before the call.
    void forgetFrames() {
        process_.waitForReadyRead(0);
        static_cast<void>(process_.readAllStandardError());
        output_.clear();
    }

    bool framesShown() const { return output_.find(kFrameShown) != std::string::npos; }

    bool watchesFrames_;
    std::chrono::steady_clock::time_point giveUp_ = std::chrono::steady_clock::now() + kGiveUp;
    fs::file_time_type startedAt_ = fs::file_time_type::clock::now();
    fs::path data_;
    QProcess process_;
    std::string output_;
};

/// Times a start to its page. Given `toMark`, also waits for the launch mark, which only a first
/// start stores, and adds the time to it there.
double timeToPage(const fs::path& bundle, const fs::path& data, double* toMark = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    Run run(bundle, data, Run::Frames::Watched);
    run.waitForPage();
    const double toPage = since();
    if (toMark) {
        run.waitForLaunchMark();
        *toMark += since();
    }
    return toPage;
}

/// Also counts the time to the launch mark, which older figures were taken at.
void startToPage(benchmark::State& state) {
    double toMark = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        const test::TempDir data;
        state.SetIterationTime(timeToPage(test::binaryDir() / "bundle", data.path(), &toMark) / 1000);
    }
    state.counters["launch_mark_ms"] = toMark / static_cast<double>(state.iterations());
    state.SetLabel("budget: 700 ms");
}
BENCHMARK(startToPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

enum class Launch { First, Later };

/// The large book's first start, and a later one in the data that the first left.
void largeBookStart(benchmark::State& state) {
    const auto launch = static_cast<Launch>(state.range());
    const test::TestApp withBundle(test::singleBook(bookText(kLargeBookPages)));
    const fs::path& bundle = withBundle.directories().bundle;
    for ([[maybe_unused]] const auto iteration : state) {
        const test::TempDir data;
        double firstToMark = 0;
        if (launch == Launch::Later) timeToPage(bundle, data.path(), &firstToMark);
        state.SetIterationTime(timeToPage(bundle, data.path()) / 1000);
    }
    state.SetLabel(launch == Launch::First ? "no budget" : "budget: no slower than the first start");
}
BENCHMARK(largeBookStart)
    ->ArgName("later")
    ->Arg(static_cast<int>(Launch::First))
    ->Arg(static_cast<int>(Launch::Later))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void largeBookAtRest(benchmark::State& state) {
    constexpr Seconds kSettleTime = 8s;
    constexpr Seconds kRest = 5s;
    const std::string book = bookText(kLargeBookPages);
    const test::TestApp withBundle(test::singleBook(book));
    const test::TempDir data;
    Run run(withBundle.directories().bundle, data.path());
    run.waitForLaunchMark();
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
