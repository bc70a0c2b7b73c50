/*
 * Runs each fuzz target over the files saved in its folder, as ordinary tests that need no fuzzer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bundle/files.h"
#include "fuzz/targets/targets.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

class Replay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(Replay, SeedsAndInputsThatOnceFoundAFault) {
    const std::filesystem::path inputs = sourceDir() / "tests/fuzz/inputs" / GetParam().name;
    // Without this, a target whose folder is empty would pass without having run anything.
    ASSERT_FALSE(std::filesystem::is_empty(inputs));
    for (const auto& input : std::filesystem::directory_iterator(inputs)) {
        // Also for a crash, which no trace would outlive.
        std::cout << "Replaying " << input.path() << std::endl;
        GetParam().run(bundle::readFile(input));
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Replay, testing::ValuesIn(fuzzTargets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace moon::test
