/*
 * Opens the sound device and plays files through SDL_mixer, which streams one piece of music while
 * it mixes decoded samples on numbered channels. open() checks a file's first bytes and makes a
 * clip; play() then streams it or has decodeWhole() load its samples. streamChannel_ records which
 * channel holds the one stream, so that setVolume() and stop() know when to address the music too.
 */
#include "platform/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <fstream>

#include "platform/log.h"

namespace moon {
namespace {

constexpr int kSampleRate = 44'100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;

/// Decoding more than this at once would be felt as a pause.
constexpr Milliseconds kShortSound = 10s;
/// About 100 MB of samples.
constexpr Milliseconds kLongestInMemory = 10min;

struct Signature {
    std::size_t offset;
    std::string_view bytes;
    Mix_MusicType type;
};

// Only these decoders ever see a stranger's file; the library would also try trackers and MIDI.
constexpr Signature kSignatures[] = {
    {28, "OpusHead", MUS_OPUS}, {0, "OggS", MUS_OGG}, {8, "WAVE", MUS_WAV},
    {0, "fLaC", MUS_FLAC},      {0, "ID3", MUS_MP3},
};

Mix_MusicType formatOf(const std::filesystem::path& file) {
    std::string head(40, '\0');
    std::ifstream(file, std::ios::binary).read(head.data(), std::ssize(head));
    // The first match wins: Opus in Ogg also begins with OggS, so its entry must come before that
    // one. A short or unreadable file leaves zeros in `head`, which match nothing.
    for (const auto& [offset, bytes, type] : kSignatures) {
        if (head.compare(offset, bytes.size(), bytes) == 0) return type;
    }
    const bool isMpegFrame = head[0] == '\xff' && (head[1] & 0xe0) == 0xe0;
    return isMpegFrame ? MUS_MP3 : MUS_NONE;
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool openSilentDevice() {
    log_message("No sound device; running silently.");
    // The override outranks a driver chosen in the environment, and the reset below limits it to
    // this one attempt.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

int toDeviceVolume(double volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// The body runs before the members are destroyed, so `mixer` still holds the device open here.
// Both calls accept null.
Sound::Clip::~Clip() {
    Mix_FreeChunk(samples);
    Mix_FreeMusic(stream);
}

Mixer::Mixer() {
    // SIGTERM is the app's to handle.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    open_ = openDevice() || openSilentDevice();
    // One more than kChannels, since SDL_mixer counts from 0, which streamChannel_ uses for
    // "none".
    if (open_) Mix_AllocateChannels(Audio::kChannels + 1);
}

Mixer::~Mixer() {
    if (!open_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Sound::Clip> Mixer::open(const std::filesystem::path& file) {
    const Mix_MusicType format = formatOf(file);
    if (!open_ || format == MUS_NONE) return nullptr;
    auto clip = std::make_shared<Sound::Clip>();
    clip->mixer = shared_from_this();
    clip->file = file;
    clip->stream = Mix_LoadMUSType_RW(SDL_RWFromFile(file.c_str(), "rb"), format, SDL_TRUE);
    // A failed load leaves the duration at 0, and an unknown length comes back negative; both end
    // as null below.
    if (clip->stream) clip->duration = toMilliseconds(Mix_MusicDuration(clip->stream) * 1000);
    return clip->duration > 0ms ? clip : nullptr;
}

bool Mixer::decodeWhole(Sound::Clip& clip) {
    if (!clip.samples && clip.duration <= kLongestInMemory) clip.samples = Mix_LoadWAV(clip.file.c_str());
    return clip.samples != nullptr;
}

bool Mixer::play(int channel, Sound::Clip& clip, int loops, double volume) {
    // Gives back the stream if this channel held it, so that the new sound can take it.
    stop(channel);
    const bool forever = loops == PlayOptions::kForever;
    const bool streams = !clip.samples && streamChannel_ == 0 && (forever || clip.duration > kShortSound);
    if (streams) streamChannel_ = channel;
    setVolume(channel, volume);
    // Mix_PlayMusic counts plays, Mix_PlayChannel repeats: 2 loops are passed as 3 and as 2.
    const bool plays = streams
                           ? Mix_PlayMusic(clip.stream, forever ? -1 : loops + 1) == 0
                           : decodeWhole(clip) && Mix_PlayChannel(channel, clip.samples, loops) == channel;
    if (!plays) letFinish(channel);
    return plays;
}

void Mixer::setVolume(int channel, double volume) {
    if (!open_) return;
    if (channel == streamChannel_) Mix_VolumeMusic(toDeviceVolume(volume));
    Mix_Volume(channel, toDeviceVolume(volume));
}

void Mixer::stop(int channel) {
    if (channel == streamChannel_) Mix_HaltMusic();
    Mix_HaltChannel(channel);
    letFinish(channel);
}

void Mixer::letFinish(int channel) {
    if (channel == streamChannel_) streamChannel_ = 0;
}

}  // namespace moon
