#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio.h"

struct Mix_Chunk;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): the mixer's own name

namespace moon {

/// A sound file as the device holds it: open as a stream, and decoded whole once that is needed.
struct Sound::Clip {
    Clip() = default;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();

    /// The device stays open while any of its clips exists.
    std::shared_ptr<Mixer> mixer;
    std::filesystem::path file;
    Milliseconds duration{0};
    _Mix_Music* stream = nullptr;
    Mix_Chunk* samples = nullptr;
};

/// The sound device behind `Audio`: it decodes and mixes, and knows nothing of time. Where the machine
/// has no device, a silent one stands in, so that files load and fail in the same way everywhere.
class Mixer : public std::enable_shared_from_this<Mixer> {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Null when the file holds no sound of a known format.
    std::shared_ptr<Sound::Clip> open(const std::filesystem::path& file);

    /// False when the clip is damaged, or too long to be held in memory.
    bool decodeWhole(Sound::Clip& clip);

    bool play(int channel, Sound::Clip& clip, int loops, double volume);
    void setVolume(int channel, double volume);
    void stop(int channel);

    /// Frees the channel, but lets the last samples in the device's buffer sound.
    void letFinish(int channel);

private:
    bool open_ = false;
    /// The device decodes only one sound while it plays it. This is the channel of that sound, or 0.
    int streamChannel_ = 0;
};

}  // namespace moon
