/*
 * Plays sounds for scripts and notes each channel started and each volume changed, so that `reset`
 * can undo them.
 */
#include "engine/sandbox/book_audio.h"

#include "core/core.h"
#include "engine/engine.h"

namespace moon {

BookAudio::BookAudio(Engine& engine) : engine_(engine), audio_(engine.core.platform.audio) {}

int BookAudio::play(const std::string& sound, PlayOptions options) {
    if (engine_.core.profile.disableMusic()) return 0;
    const Sound found = find(sound);
    const int channel = audio_.play(found, std::move(options));
    if (channel > 0) started_[channel] = found;
    return channel;
}

void BookAudio::setVolume(int channel, double volume) {
    if (channel < Audio::kAllChannels || channel > Audio::kChannels) return;
    // Must run before the change, and keeps the first volume only: after 1.0, 0.5 and 0.2, `reset`
    // restores 1.0.
    originalVolumes_.try_emplace(channel, audio_.volume(channel));
    audio_.setVolume(channel, volume);
}

void BookAudio::reset() {
    for (const auto& [channel, sound] : std::exchange(started_, {})) {
        // The channel may have passed to another sound since, which must play on.
        if (audio_.playing(channel) == sound) audio_.stop(channel);
    }
    for (const auto& [channel, volume] : std::exchange(originalVolumes_, {}))
        audio_.setVolume(channel, volume);
    loaded_.clear();
}

Sound BookAudio::find(const std::string& name) {
    const Sounds& sounds = engine_.sounds;
    const auto handle = sounds.soundsHandles.find(name);
    if (handle != sounds.soundsHandles.end() && handle->second) return handle->second;

    const auto declared = sounds.soundsData.find(name);
    const auto file = engine_.downloads.fileOf(declared == sounds.soundsData.end() ? name : declared->second);
    if (!file) return {};
    Sound& sound = loaded_[*file];
    // A failed load leaves an empty entry, so the next call tries the file again.
    if (!sound) sound = audio_.loadStream(*file);
    return sound;
}

}  // namespace moon
