/*
 * Mixes notes, noise and echoes into a buffer of doubles and turns it into a 16-bit mono WAV. The
 * add methods sum into samples_ without clipping, and toWav() scales the result at the end, so
 * volumes count only relative to each other. Positions wrap round at the end of the buffer: a tail
 * that is too long continues at the start, which lets the track loop without a break.
 */
#include "bundle/sounds/track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moon::bundle {

namespace {

using std::numbers::pi;

std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(seconds * Track::kSampleRate);
}

double radiansPerSample(double hertz) {
    return 2 * pi * hertz / Track::kSampleRate;
}

void appendLittleEndian(std::string& bytes, std::size_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

std::string wavHeader(std::size_t sampleCount) {
    constexpr int kBytesPerSample = 2;
    constexpr int kFormatSize = 16;
    constexpr int kPcm = 1;
    constexpr int kChannels = 1;
    // The bytes after the size field and before the samples: 4 for "WAVE", 8 + 16 for the format
    // chunk and 8 for the data chunk's head. A hundred samples take 200 bytes, so the size field
    // says 236.
    constexpr int kRestOfHeader = 36;
    const std::size_t dataSize = sampleCount * kBytesPerSample;

    std::string bytes = "RIFF";
    appendLittleEndian(bytes, kRestOfHeader + dataSize, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, kFormatSize, 4);
    appendLittleEndian(bytes, kPcm, 2);
    appendLittleEndian(bytes, kChannels, 2);
    appendLittleEndian(bytes, Track::kSampleRate, 4);
    appendLittleEndian(bytes, Track::kSampleRate * kBytesPerSample, 4);
    appendLittleEndian(bytes, kBytesPerSample, 2);
    appendLittleEndian(bytes, 8 * kBytesPerSample, 2);
    bytes += "data";
    appendLittleEndian(bytes, dataSize, 4);
    return bytes;
}

}  // namespace

// At least one sample, since positions are taken modulo the size and toWav() needs a smallest and
// a largest value.
Track::Track(double seconds) : samples_(std::max<std::size_t>(samplesIn(seconds), 1)) {}

void Track::addNote(const Voice& voice, double start, double frequency, double volume) {
    const std::size_t first = samplesIn(start);
    const std::size_t attack = samplesIn(voice.attack);
    for (const Partial& partial : voice.partials) {
        const double step = radiansPerSample(frequency * partial.ratio);
        // Half the sampling rate is pi radians per sample; a partial at or above it would fold
        // back as a false, lower tone.
        if (step >= pi) continue;
        // As in a real string or bell, the higher partials die sooner.
        const std::size_t decay = samplesIn(voice.ring / std::sqrt(std::max(partial.ratio, 1.0)));
        for (std::size_t i = 0; i < attack + decay; ++i) {
            // Rises from 0 to 1 over the attack, then falls back to 0 over the decay. A length of
            // zero skips its branch, so nothing is divided by zero.
            const double level = i < attack ? double(i) / attack : 1 - double(i - attack) / decay;
            // The attack follows the smooth curve 3x² - 2x³, which is 0.5 halfway. The decay
            // follows x³ and is already down to 0.125 halfway.
            const double envelope = level * level * (i < attack ? 3 - 2 * level : level);
            samples_[(first + i) % samples_.size()] +=
                volume * partial.volume * envelope * std::sin(step * i);
        }
    }
}

void Track::addNoise(const Swell& swell) {
    const std::size_t first = samplesIn(swell.start);
    const std::size_t length = samplesIn(swell.length);
    // The coefficient of a one-pole low-pass filter: the higher the cutoff, the closer it is to 1
    // and the less is smoothed.
    const double smoothing = 1 - std::exp(-radiansPerSample(swell.cutoff));
    // A duller noise has less energy; this keeps `volume` comparable between cutoffs.
    const double gain = swell.volume / std::sqrt(smoothing);
    double once = 0;
    double twice = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // A linear congruential generator. Its state carries on from one call to the next, so a
        // second swell does not restart the sequence.
        noiseState_ = noiseState_ * 1664525 + 1013904223;
        // Maps 0 to UINT32_MAX on to -1 to 1 and filters it; the next line filters again for a
        // steeper cut.
        once += smoothing * (2.0 * noiseState_ / UINT32_MAX - 1 - once);
        twice += smoothing * (once - twice);
        // Squared below, this swells from 0 to full strength in the middle and back, so the noise
        // has no click at either end.
        const double rise = std::sin(pi * i / length);
        samples_[(first + i) % samples_.size()] += gain * rise * rise * twice;
    }
}

void Track::addEcho(double delay, double volume) {
    // The copy keeps the echo from feeding on itself, so each call adds one repeat. With 10
    // samples and a shift of 3, sample 8 is added to sample 1.
    const std::vector<double> dry = samples_;
    const std::size_t shift = samplesIn(delay);
    for (std::size_t i = 0; i < dry.size(); ++i) samples_[(i + shift) % dry.size()] += volume * dry[i];
}

std::string Track::toWav(double peak) const {
    const auto [lowest, highest] = std::ranges::minmax(samples_);
    const double loudest = std::max(-lowest, highest);
    // The loudest sample lands on the peak: for 0.5 that is about 16384. A silent track gets 0
    // instead of a division by zero.
    const double scale = loudest > 0 ? peak * INT16_MAX / loudest : 0;
    std::string bytes = wavHeader(samples_.size());
    for (const double sample : samples_) {
        // Converting a negative value to unsigned keeps its two's complement bits, so the low two
        // bytes are the signed sample: -1 is written as FF FF.
        appendLittleEndian(bytes, static_cast<std::size_t>(std::lround(sample * scale)), 2);
    }
    return bytes;
}

}  // namespace moon::bundle
