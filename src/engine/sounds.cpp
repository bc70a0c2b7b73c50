/*
 * Reads and writes the open book's table of sound links, and fades out and releases the loaded
 * sounds.
 */
#include "engine/sounds.h"

#include <utility>

#include "core/core.h"
#include "engine/open_book.h"

namespace moon {
namespace {

constexpr Milliseconds kFadeTime = 1500ms;
// Longer than the fade by 500 ms, so that no sound is released while it can still be heard.
constexpr Milliseconds kReleaseDelay = 2000ms;

}  // namespace

void Sounds::loadSoundsData() {
    soundsData.clear();
    for (const auto& [name, link] : core_.storage.loadTable(book_.key(book_key::soundsData)).entries()) {
        // A link that is not text is skipped; names are taken in text form because the map's keys
        // are strings.
        if (link.isText()) soundsData[name.textForm()] = link.view();
    }
}

void Sounds::saveSoundsData() {
    // The storage key is derived from the open book, so without one there is nowhere to save.
    if (!book_.isOpen()) return;
    const Table stored = core_.lua.newTable();
    for (const auto& [name, link] : soundsData) stored.set(name, link);
    core_.storage.saveJson(book_.key(book_key::soundsData), stored);
}

void Sounds::disposeAllMusic() {
    Audio& audio = core_.platform.audio;
    oldBgMusic.reset();
    audio.fadeOut(Audio::kAllChannels, kFadeTime);
    // The timer keeps the sounds until they have faded, and leaves alone those loaded meanwhile.
    core_.platform.timers.after(
        kReleaseDelay, lifetime_,
        [&audio, fading = std::exchange(soundsHandles, {})] { audio.setVolume(Audio::kAllChannels, 1); });
}

}  // namespace moon
