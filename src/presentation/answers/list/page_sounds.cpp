/*
 * Brings the audio channels in line with the book's sound variables on each draw. The variables
 * are read through soundNamedBy, which yields nothing while sound is not allowed, so that one test
 * silences every path. Delayed starts read their variable again when the timer fires, so a name
 * set in the meantime wins. Loaded handles and the name of the current music are kept in the
 * engine's sound state.
 */
#include "presentation/answers/list/page_sounds.h"

#include "core/core.h"
#include "engine/engine.h"

namespace moon {
namespace {

constexpr Milliseconds kOneShotFade = 300ms;
constexpr Milliseconds kMusicFade = 1500ms;

}  // namespace

PageSounds::PageSounds(Engine& engine) : engine_(engine), audio_(engine.core.platform.audio) {}

void PageSounds::followVariables() {
    startOneShot();
    changeMusic();
    loadPageSwitch();
}

void PageSounds::playPageSwitch() {
    const auto name = soundNamedBy(sysvar::switch_page_sound);
    const auto& handles = engine_.sounds.soundsHandles;
    // Plays only what is already loaded; a press never waits for a file.
    if (name && handles.contains(*name))
        audio_.play(handles.at(*name), {.channel = Sounds::kPageSwitchChannel});
}

bool PageSounds::audible() const {
    return !engine_.book.canEdit && !engine_.core.profile.disableMusic();
}

std::string PageSounds::variableOf(sysvar::Name name) const {
    return sysvar::inThread(name, engine_.book.tab);
}

std::optional<std::string> PageSounds::soundNamedBy(sysvar::Name name) const {
    return audible() ? engine_.variables.global(variableOf(name)).toText() : std::nullopt;
}

bool PageSounds::isDeclared(const std::optional<std::string>& sound) const {
    return sound && engine_.sounds.soundsData.contains(*sound);
}

Sound PageSounds::load(const std::string& sound, Load how) {
    // Callers check isDeclared first, since `at` needs the name to be there. A missing file or a
    // failed load gives an empty Sound and leaves soundsHandles as it was.
    const auto file = engine_.downloads.fileOf(engine_.sounds.soundsData.at(sound));
    if (!file) return {};
    Sound loaded = how == Load::Whole ? audio_.loadSound(*file) : audio_.loadStream(*file);
    if (loaded) engine_.sounds.soundsHandles[sound] = loaded;
    return loaded;
}

void PageSounds::startOneShot() {
    if (!isDeclared(soundNamedBy(sysvar::play_sound_once))) return;
    if (!audio_.isPlaying(Sounds::kOneShotChannel)) return playOneShot();
    audio_.fadeOut(Sounds::kOneShotChannel, kOneShotFade);
    // The variable stays set until playOneShot clears it. If two draws within the 300 ms both
    // start a timer, the first to fire plays the sound and the second finds no name.
    engine_.core.platform.timers.after(kOneShotFade, engine_.book.lifetime(), [this] { playOneShot(); });
}

void PageSounds::playOneShot() {
    const auto name = soundNamedBy(sysvar::play_sound_once);
    if (!isDeclared(name)) return;
    // The channel may just have been faded out, so full volume is set again.
    audio_.setVolume(Sounds::kOneShotChannel, 1);
    audio_.play(load(*name, Load::Stream), {.channel = Sounds::kOneShotChannel});
    // Also when the file is missing: it must not sound on some later page.
    engine_.variables.setGlobal(variableOf(sysvar::play_sound_once), {});
}

void PageSounds::changeMusic() {
    const auto name = soundNamedBy(sysvar::bg_music);
    const auto& oldBgMusic = engine_.sounds.oldBgMusic;
    // A change that is under way reads the variable again when its turn comes.
    if (!name || musicChange_.pending()) return;
    // The same name on a silent channel goes on, so music that has stopped is started again.
    if (name == oldBgMusic && audio_.isPlaying(Sounds::kMusicChannel)) return;

    if (oldBgMusic) audio_.fadeOut(Sounds::kMusicChannel, kMusicFade);
    // With earlier music the new track waits 1500 ms for the fade; without it the delay is 0, but
    // the start still goes through the timer.
    musicChange_ = engine_.core.platform.timers.after(oldBgMusic ? kMusicFade : 0ms, engine_.book.lifetime(),
                                                      [this] { playMusic(); });
}

void PageSounds::playMusic() {
    const auto name = soundNamedBy(sysvar::bg_music);
    if (!isDeclared(name)) return;
    audio_.setVolume(Sounds::kMusicChannel, 1);
    audio_.play(load(*name, Load::Stream),
                {.channel = Sounds::kMusicChannel, .loops = PlayOptions::kForever, .fadeIn = kMusicFade});
    // Noted even if the file could not be loaded. Such a name is not playing, so changeMusic tries
    // it again on a later draw.
    engine_.sounds.oldBgMusic = name;
}

void PageSounds::loadPageSwitch() {
    const auto name = soundNamedBy(sysvar::switch_page_sound);
    // Loaded once per name and ahead of the press, for playPageSwitch. A handle stored by another
    // method under this name counts as loaded.
    if (isDeclared(name) && !engine_.sounds.soundsHandles.contains(*name)) load(*name, Load::Whole);
}

}  // namespace moon
