#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "platform/timers.h"

namespace moon {

class Mixer;

/// A loaded sound. Copies share it; it is released with the last copy, once it has stopped playing.
class Sound {
public:
    Sound() = default;

    /// False when the file was missing or held no sound. Playing such a sound does nothing.
    explicit operator bool() const { return clip_ != nullptr; }

    Milliseconds duration() const;

    /// The name of the file, without its directory. Empty for no sound.
    std::string fileName() const;

    bool operator==(const Sound&) const = default;

    struct Clip;

private:
    friend class Audio;
    explicit Sound(std::shared_ptr<Clip> clip) : clip_(std::move(clip)) {}

    std::shared_ptr<Clip> clip_;
};

struct PlayOptions {
    static constexpr int kForever = -1;

    /// From 1 to `Audio::kChannels`; 0 takes the highest free one.
    int channel = 0;
    /// How often the sound is repeated after its first time.
    int loops = 0;
    Milliseconds fadeIn{0};
    /// Called when the sound has played to its end or was stopped, unless `owner` is gone.
    Callback onComplete;
    Owner owner;
};

/// Sounds on numbered channels. What is playing, and every fade, follows the platform's clock, so it
/// is the same with a sound device, without one and in a test. The device is opened by the first
/// load. A number that is no channel is ignored.
class Audio {
public:
    static constexpr int kChannels = 32;
    /// Stands for every channel in `stop`, `fadeOut` and `setVolume`.
    static constexpr int kAllChannels = 0;

    Audio(const Clock& clock, Timers& timers);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Decodes a short sound whole, so that it starts without delay. Ogg, MP3, FLAC and WAV are told
    /// by their content, not by the file's name.
    Sound loadSound(const std::filesystem::path& file);

    /// Opens a long sound, to be decoded when it plays.
    Sound loadStream(const std::filesystem::path& file);

    /// Plays the sound in place of whatever the channel plays. Gives the channel, or 0 on failure.
    int play(const Sound& sound, PlayOptions options = {});

    void stop(int channel);

    /// Fades to silence and then stops. The channel's volume stays as it is for the next sound.
    void fadeOut(int channel, Milliseconds time);

    /// From 0 to 1. `kAllChannels` is the overall volume, which scales that of each channel.
    void setVolume(int channel, double volume);
    double volume(int channel) const;

    /// A channel that is fading out still plays.
    bool isPlaying(int channel) const { return static_cast<bool>(playing(channel)); }
    Sound playing(int channel) const;

private:
    struct Fade {
        double from = 1;
        double to = 1;
        Milliseconds start{0};
        Milliseconds time{0};

        double levelAt(Milliseconds now) const;
    };

    struct Channel {
        Sound sound;
        double volume = 1;
        Fade fade;
        Timer fadeStep;
        Timer end;
        Callback onComplete;
        Owner owner;
    };

    Mixer& mixer();
    int freeChannel() const;
    void startFade(int channel, Fade fade);
    void stepFade(int channel);
    void applyVolume(int channel);
    void release(int channel);

    const Clock& clock_;
    Timers& timers_;
    std::shared_ptr<Mixer> mixer_;
    /// Indexed by channel number; entry 0 holds the overall volume.
    std::array<Channel, kChannels + 1> channels_;
    Lifetime lifetime_;
};

}  // namespace moon
