/*
 * Plays sounds on numbered channels, timed by the clock and timers and not by the mixer. `play`
 * empties the channel, starts the mixer, books the `end` timer and starts a fade, whose steps set
 * the volume and book one another. A channel counts as playing while its `sound` is set; the end,
 * a stop and a finished fade-out all clear it through `release`. The first load creates the mixer,
 * so code that holds a sound or finds a channel playing may use `mixer_` unchecked.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/mixer.h"

namespace moon {
namespace {

/// About one buffer of the device: finer steps could not be heard.
constexpr Milliseconds kFadeStep = 20ms;
// Keeps `loops + 1` in `play` from overflowing for the largest int.
constexpr int kMostLoops = 1'000'000;

bool isChannel(int number) {
    return number >= 1 && number <= Audio::kChannels;
}

/// Calls `action` with the channel, or with each channel for `kAllChannels`.
template <typename Action>
void forChannels(int number, Action action) {
    for (int channel = 1; channel <= Audio::kChannels; ++channel) {
        if (number == channel || number == Audio::kAllChannels) action(channel);
    }
}

}  // namespace

Milliseconds Sound::duration() const {
    return clip_ ? clip_->duration : 0ms;
}

std::string Sound::fileName() const {
    return clip_ ? clip_->file.filename() : "";
}

double Audio::Fade::levelAt(Milliseconds now) const {
    // Also keeps a fade of no length from dividing by zero. Otherwise the level is linear: 50 ms
    // into a fade from 0 to 1 over 200 ms it is 0.25.
    if (now >= start + time) return to;
    return from + (to - from) * (std::chrono::duration<double>(now - start) / time);
}

Audio::Audio(const Clock& clock, Timers& timers) : clock_(clock), timers_(timers) {}

Audio::~Audio() {
    // Goes to the mixer directly, because `stop` would queue the `onComplete` callbacks through
    // `release`.
    forChannels(kAllChannels, [this](int channel) {
        if (isPlaying(channel)) mixer_->stop(channel);
    });
}

Sound Audio::loadSound(const std::filesystem::path& file) {
    const Sound sound = loadStream(file);
    return sound && mixer_->decodeWhole(*sound.clip_) ? sound : Sound();
}

Sound Audio::loadStream(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored) ? Sound(mixer().open(file)) : Sound();
}

int Audio::play(const Sound& sound, PlayOptions options) {
    const int number = options.channel == 0 ? freeChannel() : options.channel;
    // Checked before `stop`, so a failed load or a wrong number leaves the channel's present sound
    // playing. With all channels taken, `freeChannel` gives 0, which fails here as well.
    if (!sound || !isChannel(number)) return 0;
    stop(number);

    Channel& channel = channels_[number];
    const int loops = std::clamp(options.loops, PlayOptions::kForever, kMostLoops);
    const double firstVolume = options.fadeIn > 0ms ? 0 : channel.volume * volume(kAllChannels);
    if (!mixer().play(number, *sound.clip_, loops, firstVolume)) return 0;

    channel.sound = sound;
    channel.onComplete = std::move(options.onComplete);
    channel.owner = std::move(options.owner);
    if (loops != PlayOptions::kForever) {
        // A sound of 3 s with `loops` 2 plays three times and ends after 9 s.
        channel.end = timers_.after(sound.duration() * (loops + 1), lifetime_, [this, number] {
            mixer_->letFinish(number);
            release(number);
        });
    }
    // Needs `channel.sound` set, since `applyVolume` skips a channel without one. With no fade-in
    // the level is 1 at once and no step is booked.
    startFade(number, {.from = 0, .to = 1, .start = clock_.elapsed(), .time = options.fadeIn});
    return number;
}

void Audio::stop(int number) {
    forChannels(number, [this](int channel) {
        if (!isPlaying(channel)) return;
        mixer_->stop(channel);
        release(channel);
    });
}

void Audio::fadeOut(int number, Milliseconds time) {
    const Milliseconds now = clock_.elapsed();
    forChannels(number, [&](int channel) {
        if (!isPlaying(channel)) return;
        // Starting from the present level avoids a jump: a fade-in that has reached 0.4 falls from
        // 0.4.
        startFade(channel,
                  {.from = channels_[channel].fade.levelAt(now), .to = 0, .start = now, .time = time});
    });
}

void Audio::setVolume(int number, double volume) {
    if (number != kAllChannels && !isChannel(number)) return;
    // A NaN fails the comparison and becomes 0.
    channels_[number].volume = volume > 0 ? std::min(volume, 1.0) : 0;
    forChannels(number, [this](int channel) { applyVolume(channel); });
}

double Audio::volume(int number) const {
    return number == kAllChannels || isChannel(number) ? channels_[number].volume : 0;
}

Sound Audio::playing(int number) const {
    return isChannel(number) ? channels_[number].sound : Sound();
}

Mixer& Audio::mixer() {
    if (!mixer_) mixer_ = std::make_shared<Mixer>();
    return *mixer_;
}

int Audio::freeChannel() const {
    // Ends at 0 at the latest, because `isPlaying` is false for a number that is no channel.
    int channel = kChannels;
    while (isPlaying(channel)) --channel;
    return channel;
}

void Audio::startFade(int number, Fade fade) {
    channels_[number].fadeStep.cancel();
    channels_[number].fade = fade;
    stepFade(number);
}

void Audio::stepFade(int number) {
    Channel& channel = channels_[number];
    applyVolume(number);
    const Milliseconds left = channel.fade.start + channel.fade.time - clock_.elapsed();
    if (left > 0ms) {
        // The shorter last step lands on the end of the fade: 50 ms are stepped at 0, 20, 40 and
        // 50.
        channel.fadeStep =
            timers_.after(std::min(left, kFadeStep), lifetime_, [this, number] { stepFade(number); });
    } else if (channel.fade.to == 0) {
        stop(number);
    }
}

void Audio::applyVolume(int number) {
    const Channel& channel = channels_[number];
    if (!channel.sound) return;
    mixer_->setVolume(number, channel.fade.levelAt(clock_.elapsed()) * channel.volume * volume(kAllChannels));
}

void Audio::release(int number) {
    Channel& channel = channels_[number];
    // Either timer, left running, would act on the channel's next sound.
    channel.fadeStep.cancel();
    channel.end.cancel();
    // From the event loop, so that a callback that plays again never runs inside `play` or `stop`.
    timers_.after(0ms, channel.owner, std::move(channel.onComplete));
    // Clears the sound, which ends `isPlaying`; only the volume outlasts it.
    channel = {.volume = channel.volume};
}

}  // namespace moon
