#pragma once

#include <map>
#include <string>

#include "platform/audio.h"

namespace moon {

struct Engine;

/// The audio channels as a book's scripts use them: for the book's own sounds, and only until `reset`.
class BookAudio {
public:
    explicit BookAudio(Engine& engine);

    /// Takes the name of a declared sound or the link of a downloaded one. Gives the channel; 0 when
    /// there is no such sound, or the reader has switched music off.
    int play(const std::string& sound, PlayOptions options);
    void setVolume(int channel, double volume);

    /// Stops what scripts are playing and restores the volumes.
    void reset();

private:
    Sound find(const std::string& name);

    Engine& engine_;
    Audio& audio_;
    std::map<std::filesystem::path, Sound> loaded_;
    std::map<int, Sound> started_;
    std::map<int, double> originalVolumes_;
};

}  // namespace moon
