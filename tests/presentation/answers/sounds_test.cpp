/*
 * Checks which sound each channel plays as answers set the sound variables: music that carries on
 * between pages, a page sound on every tap, and one-shot sounds that queue. Every answer leads
 * back to page 2, so a tap changes only the sounds.
 */
#include "answer_books.h"

namespace moon::test {
namespace {

// initSounds lists names and links in pairs; the answers then refer to the sounds by name.
constexpr std::string_view kSounds = R"(
    {"calculate": true, "initSounds": [
        "tide", "https://content.moon-scrolls.example/sounds/tide.wav",
        "storm", "https://content.moon-scrolls.example/sounds/storm.wav",
        "page", "https://content.moon-scrolls.example/sounds/page.wav"]},
    {"id": 2, "text": "Прилив", "var_str_set": ["global bg_music", "tide", "global switch_page_sound", "page"]},
    {"id": 2, "text": "Буря", "var_str_set": ["global bg_music", "storm"]},
    {"id": 2, "text": "Гром", "var_str_set": ["global play_sound_once", "storm"]},
    {"id": 2, "text": "Волна", "var_str_set": ["global play_sound_once", "tide"]})";

bool plays(const TestApp& app, int channel, std::string_view file) {
    return app->audio.playing(channel).fileName().ends_with(file);
}

TEST(PageSounds, MusicPlaysOnAcrossPagesAndFadesBeforeAnother) {
    AppOnPage app(kSounds);
    app.tap("Прилив");
    const Sound first = app->audio.playing(Sounds::kMusicChannel);
    EXPECT_TRUE(plays(app, Sounds::kMusicChannel, "tide.wav"));
    app.tap("Прилив");
    app.wait(2s);
    // The same Sound as before, not merely the same file: the music was not started again.
    EXPECT_EQ(app->audio.playing(Sounds::kMusicChannel), first);

    app.tap("Буря");
    // The old track is still there right after the tap, as it fades before the new one begins.
    EXPECT_EQ(app->audio.playing(Sounds::kMusicChannel), first);
    app.wait(500ms);
    EXPECT_TRUE(plays(app, Sounds::kMusicChannel, "storm.wav"));
}

TEST(PageSounds, ATapSoundsAndAOneShotWaitsForTheOneBeforeIt) {
    AppOnPage app(kSounds);
    app.tap("Прилив");
    app.tap("Гром");
    // The variable is emptied once read, so the sound is not repeated on the next page.
    EXPECT_EQ(variable(app, "global play_sound_once"), Value());

    // No time passes in the tap itself, which makes the waits below exact.
    app.setReactionTime(0ms);
    app.tap("Волна");
    EXPECT_TRUE(plays(app, Sounds::kPageSwitchChannel, "page.wav"));
    // The first one-shot is still sounding at 470 ms; the second starts within the next 10 ms
    // rather than cutting it off.
    app.wait(470ms);
    EXPECT_TRUE(plays(app, Sounds::kOneShotChannel, "storm.wav"));
    app.wait(10ms);
    EXPECT_TRUE(plays(app, Sounds::kOneShotChannel, "tide.wav"));
}

TEST(PageSounds, NothingPlaysWhileMusicIsOff) {
    AppOnPage app(kSounds);
    app.m().profile.disableMusic.set(true);
    app.tap("Прилив");
    app.tap("Гром");
    for (const int channel : {1, 2, 3}) EXPECT_FALSE(app->audio.isPlaying(channel));
}

}  // namespace
}  // namespace moon::test
