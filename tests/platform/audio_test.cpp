/*
 * Checks mixing, fading and the timing of sounds with WAV data made in memory. One test uses SDL's
 * disk driver, which writes the mix to a file, and compares the last recorded sample with the
 * expected sum. The others need no sound output and follow the channels' state while a manual
 * clock moves. Fades and ends of sounds thus depend on the test's clock, while the recording
 * device runs in real time.
 */
#include "platform/audio.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace moon::test {
namespace {

// Lowest byte first, and the cast keeps just the low eight bits of each shift: 44100 is 0xAC44, so
// two bytes give 0x44, 0xAC.
std::string littleEndian(std::size_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> 8 * i);
    return text;
}

/// A stereo WAV file in which every sample is `level`, so that a recording shows each gain exactly.
std::string steadyWave(int level, Milliseconds length) {
    std::string samples;
    // Two channels at 44100 Hz: 100 ms gives 8820 samples, or 17640 bytes.
    for (int i = 0; i < 2 * 44'100 * length.count() / 1000; ++i) samples += littleEndian(level, 2);
    const std::string format = littleEndian(1, 2) + littleEndian(2, 2) + littleEndian(44'100, 4) +
                               littleEndian(4 * 44'100, 4) + littleEndian(4, 2) + littleEndian(16, 2);
    // 36 is the number of header bytes after the RIFF size field: 4 for "WAVE", 24 for the format
    // chunk and 8 for the head of the data chunk.
    return "RIFF" + littleEndian(36 + samples.size(), 4) + "WAVEfmt " + littleEndian(16, 4) + format +
           "data" + littleEndian(samples.size(), 4) + samples;
}

class AudioTest : public testing::Test {
protected:
    // The environment belongs to the whole process, so a driver chosen by one test would otherwise
    // carry over to the next.
    ~AudioTest() override { useDriver("dummy"); }

    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

    std::filesystem::path file(const std::string& name, const std::string& content) {
        EXPECT_TRUE(files.write(Directory::Temporary, name, content));
        return dir.path() / name;
    }

    void wait(Milliseconds time) {
        // Steps of one millisecond let each timer run at its own due time instead of all at the
        // end.
        for (; time > 0ms; --time) {
            clock.advance(1ms);
            timers.runDue();
        }
    }

    /// The device runs on a thread of its own and in real time, so this waits for it.
    bool comesToRecord(std::int16_t level) {
        // Sleeps for ten seconds at most in all. Only the end of the file counts, so levels
        // recorded earlier do not matter.
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const std::string recording = files.read(Directory::Temporary, "recording").value_or("");
            if (recording.ends_with(littleEndian(level, 2))) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Each member uses ones declared above it, so this order must stay. Destruction runs in
    // reverse and ends the audio before its timers and clock.
    TempDir dir;
    Files files{{.temporary = dir.path()}};
    ManualClock clock;
    Timers timers{clock};
    Audio audio{clock, timers};
};

TEST_F(AudioTest, MixesChannelsWithTheirVolumesAndFades) {
    useDriver("disk");
    setenv("SDL_DISKAUDIOFILE", (dir.path() / "recording").c_str(), 1);
    const Sound music = audio.loadStream(file("music", steadyWave(8000, 100ms)));
    // WAV data under an mp3 name, and above it under no extension, must still load, so the content
    // decides the format.
    const Sound wind = audio.loadStream(file("wind.mp3", steadyWave(1024, 100ms)));

    audio.play(music, {.channel = 1, .loops = PlayOptions::kForever, .fadeIn = 1000ms});
    // Half of the fade-in has passed: 8000 * 0.5 = 4000.
    wait(500ms);
    EXPECT_TRUE(comesToRecord(4000));
    wait(500ms);
    audio.play(wind, {.channel = 3, .loops = PlayOptions::kForever});
    EXPECT_TRUE(comesToRecord(8000 + 1024));
    audio.setVolume(3, 0.5);
    // The overall volume multiplies the channel's own: 1024 * 0.5 * 0.5 = 256 for the wind, and
    // 8000 * 0.5 = 4000 for the music.
    audio.setVolume(Audio::kAllChannels, 0.5);
    EXPECT_TRUE(comesToRecord(4000 + 256));
    audio.fadeOut(1, 400ms);
    wait(200ms);
    EXPECT_TRUE(comesToRecord(2000 + 256));
    audio.stop(Audio::kAllChannels);
    EXPECT_TRUE(comesToRecord(0));
}

TEST_F(AudioTest, WithoutADeviceSoundsStillLastAsLongOnThePlatformsClock) {
    useDriver("no such driver");
    const Sound click = audio.loadSound(file("click", steadyWave(1, 100ms)));
    int completed = 0;
    // Two loops are repeats after the first run, so the sound lasts 3 * 100 = 300 ms: still
    // playing at 299, finished at 301.
    EXPECT_EQ(audio.play(click, {.channel = 2, .loops = 2, .onComplete = [&] { ++completed; }}), 2);
    EXPECT_EQ(audio.play(click, {.loops = PlayOptions::kForever}), Audio::kChannels);
    wait(299ms);
    EXPECT_EQ(audio.playing(2).fileName(), "click");
    wait(2ms);
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_EQ(completed, 1);

    audio.fadeOut(Audio::kAllChannels, 1500ms);
    wait(1499ms);
    EXPECT_TRUE(audio.isPlaying(Audio::kChannels));
    wait(1ms);
    EXPECT_FALSE(audio.isPlaying(Audio::kChannels));
}

TEST_F(AudioTest, ASoundStartedDuringAFadeOutIsNotCutOffByIt) {
    const Sound music = audio.loadStream(file("music", steadyWave(1, 100ms)));
    audio.play(music, {.channel = 1, .loops = PlayOptions::kForever});
    audio.fadeOut(1, 300ms);
    wait(299ms);
    // One millisecond before the fade would end, the channel gets a new sound. The old fade's end
    // must not stop it.
    audio.play(music, {.channel = 1, .loops = PlayOptions::kForever});
    wait(1s);
    EXPECT_TRUE(audio.isPlaying(1));
}

TEST_F(AudioTest, WhatIsNoSoundOrNoChannelDoesNothing) {
    for (const char* content :
         {"", "<html>Not found</html>", "OggS broken", "RIFF....WAVEfmt ", "ID3 broken"}) {
        const Sound sound = audio.loadStream(file("bad.ogg", content));
        EXPECT_FALSE(sound) << content;
        // Zero means that nothing was played. Some of these contents start like real sound files,
        // so recognising the first bytes is not enough.
        EXPECT_EQ(audio.play(sound, {.channel = 1}), 0);
    }
    EXPECT_FALSE(audio.loadSound(dir.path() / "missing"));
    const Sound click = audio.loadSound(file("click", steadyWave(1, 10ms)));
    for (const int channel : {-1, Audio::kChannels + 1}) {
        EXPECT_EQ(audio.play(click, {.channel = channel}), 0);
        audio.setVolume(channel, 1);
        audio.fadeOut(channel, 1s);
    }
}

}  // namespace
}  // namespace moon::test
