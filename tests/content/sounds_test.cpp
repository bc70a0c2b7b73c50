/*
 * Judges generated sounds by their samples. One test takes the shipped sound of every recipe and
 * checks its loudness and the seam where a loop starts over. The other builds a one-note recipe in
 * a temporary folder, measures the pitch and then spoils the note to see the error.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>

#include "bundle/content_links.h"
#include "bundle/files.h"
#include "bundle/sounds/sounds.h"
#include "bundle/sounds/track.h"
#include "support/project_paths.h"
#include "support/temp_dir.h"

namespace moon::bundle {
namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;

Samples samplesOf(const fs::path& bundle, const fs::path& recipe) {
    constexpr std::size_t kHeaderSize = 44;
    const std::string wav = readFile(bundle / "super_vault" / shippedName(soundLink(recipe)));
    // What follows the header is 16-bit samples, two bytes each: a file of 88244 bytes holds
    // 44100.
    Samples samples((wav.size() - kHeaderSize) / 2);
    std::memcpy(samples.data(), wav.data() + kHeaderSize, samples.size() * 2);
    return samples;
}

/// How sharply the wave bends at a sample when the sound is played in a loop. A click is a sharp bend.
int bendAt(const Samples& samples, std::size_t i) {
    const std::size_t size = samples.size();
    // Neighbours on a straight line, such as 10, 20, 30, give 0, while 10, 20, 10 give 20. Adding
    // size before taking 1 away keeps the unsigned index from wrapping below zero at i = 0.
    return std::abs(samples[(i + size - 1) % size] - 2 * samples[i % size] + samples[(i + 1) % size]);
}

TEST(Sounds, AreAudibleFarFromClippingAndLoopWithoutAClick) {
    const auto recipes = filesBelow(test::sourceDir() / "content/sounds", ".txt");
    ASSERT_FALSE(recipes.empty());
    for (const fs::path& recipe : recipes) {
        SCOPED_TRACE(recipe.filename());
        const Samples samples = samplesOf(test::binaryDir() / "bundle", recipe);
        const auto [lowest, highest] = std::ranges::minmax(samples);
        // Negating happens in int, so even -32768 has a positive counterpart.
        const int peak = std::max<int>(-lowest, highest);
        EXPECT_GT(peak, INT16_MAX / 10);
        EXPECT_LT(peak, INT16_MAX / 2);

        constexpr std::size_t kNear = 200;
        // The sharpest bend among samples 1 to 199 from either end. None of these reaches across
        // the seam.
        int nearSeam = 0;
        for (std::size_t i = 1; i < kNear; ++i) {
            nearSeam = std::max({nearSeam, bendAt(samples, i), bendAt(samples, samples.size() - 1 - i)});
        }
        // Only the first and last samples bend across the seam. They are measured against the
        // sound around them, since a bright sound bends more everywhere.
        EXPECT_LE(std::max(bendAt(samples, 0), bendAt(samples, samples.size() - 1)), nearSeam);
    }
}

TEST(Sounds, PlayNotesAtTheirPitchAndRefuseAWrongOne) {
    const test::TempDir dir;
    const Folders folders{.content = dir.path(), .bundle = dir.path()};
    const fs::path recipe = dir.path() / "sounds/note.txt";
    const std::string instrument = "track 1 0.5\nvoice 0.5 0.5 1 1\n";

    writeFile(recipe, instrument + "notes 0 1 1 Bb3");
    buildSounds(folders);
    const Samples samples = samplesOf(folders.bundle, recipe);
    ASSERT_EQ(samples.size(), Track::kSampleRate);
    // The middle half second, where the note is loud.
    int periods = 0;
    // Each step from below zero to zero or above starts a new period.
    for (std::size_t i = samples.size() / 4; i < samples.size() * 3 / 4; ++i) {
        periods += samples[i] < 0 && samples[i + 1] >= 0;
    }
    // Half a second was counted, so the number is doubled: 116 or 117 periods give 232 or 234,
    // around the 233 Hz of Bb3.
    EXPECT_NEAR(2 * periods, 233, 2);

    writeFile(recipe, instrument + "notes 0 1 1 H3");
    EXPECT_THAT([&] { buildSounds(folders); },
                testing::ThrowsMessage<BuildError>(testing::HasSubstr("line 3: H3 is no note")));
}

}  // namespace
}  // namespace moon::bundle
