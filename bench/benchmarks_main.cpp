#include <benchmark/benchmark.h>

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    // Frames are painted in software, and nothing needs a display or a sound card.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");

    // The app's log would bury the figures.
    std::clog.setstate(std::ios::failbit);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
