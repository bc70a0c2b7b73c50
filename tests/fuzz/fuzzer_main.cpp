// The entry points of libFuzzer. `fuzzer --target=NAME` runs one target; see scripts/fuzz.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <iostream>
#include <span>

#include "fuzz/mutator.h"
#include "fuzz/targets/targets.h"

// Supplied by libFuzzer's own runtime, which has no header to include for it.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using namespace moon::test;

/// libFuzzer's callbacks carry no context, and it ends the process without returning.
struct Run {
    FuzzTarget target;
    // Reads `target`, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    Mutator mutator{target.vocabulary};
};
Run* run = nullptr;

FuzzTarget chosenTarget(std::span<char*> arguments) {
    for (const FuzzTarget& target : fuzzTargets()) {
        const std::string option = "--target=" + std::string(target.name);
        if (std::find(arguments.begin(), arguments.end(), option) != arguments.end()) return target;
    }
    std::cerr << "Name a folder of tests/fuzz/inputs with --target=NAME.\n";
    std::exit(2);
}

std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Both variables must be set before QApplication is built, since Qt picks its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    // QApplication keeps a reference to the count, so it has to be static. With a count of 1, Qt
    // sees the program's name and none of the fuzzer's options.
    static int programNameOnly = 1;
    new QApplication(programNameOnly, *argv);
    run = new Run{chosenTarget({*argv, static_cast<std::size_t>(*argc)})};
    // The app's log would drown the fuzzer's.
    std::clog.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    run->target.run(asText(data, size));
    // A failed EXPECT outside a TEST lands in the ad hoc result and would otherwise go unnoticed.
    // libFuzzer records an input only when the process dies.
    if (testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) std::abort();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    if (run->target.vocabulary.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string mutated = run->mutator.mutate(asText(data, size), seed);
    // A result that does not fit is dropped. `data` is still untouched here, so returning the old
    // size keeps the old input.
    if (mutated.size() > maxSize) return size;
    std::copy(mutated.begin(), mutated.end(), data);
    return mutated.size();
}
