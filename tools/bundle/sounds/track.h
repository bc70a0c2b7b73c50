#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moon::bundle {

/// One sine of an instrument: its pitch as a multiple of the note's, and its share of the volume.
struct Partial {
    double ratio = 1;
    double volume = 1;
};

/// An instrument. Times are in seconds.
struct Voice {
    double attack = 0.01;
    /// How long a note takes to die away.
    double ring = 1;
    std::vector<Partial> partials = {{}};
};

/// A rise and fall of noise: a wave, a gust, a turning page.
struct Swell {
    double start = 0;
    double length = 1;
    /// In hertz; the lower, the duller.
    double cutoff = 1000;
    double volume = 1;
};

/// A mono sound being mixed. Whatever runs past its end goes on at its start, so a track that is
/// played in a loop has no seam; a sound that is played once must be long enough for its notes.
class Track {
public:
    static constexpr int kSampleRate = 22050;

    explicit Track(double seconds);

    void addNote(const Voice& voice, double start, double frequency, double volume);
    void addNoise(const Swell& swell);
    /// Adds a quieter, later copy of all that is there.
    void addEcho(double delay, double volume);

    /// A 16-bit WAV file whose loudest sample is `peak` (0 to 1) of the full scale.
    std::string toWav(double peak) const;

private:
    std::vector<double> samples_;
    std::uint32_t noiseState_ = 1;
};

}  // namespace moon::bundle
