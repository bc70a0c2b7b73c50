#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/audio.h"

namespace moon {

class OpenBook;
struct Core;

/// The sounds that the open book has declared, and those of them that are loaded.
class Sounds {
public:
    static constexpr int kMusicChannel = 1;
    static constexpr int kPageSwitchChannel = 2;
    static constexpr int kOneShotChannel = 3;

    Sounds(Core& core, const OpenBook& book) : core_(core), book_(book) {}

    void loadSoundsData();
    void saveSoundsData();

    /// Fades every channel out and releases the sounds that are loaded now.
    void disposeAllMusic();

    /// The link of each declared sound, by its name.
    std::map<std::string, std::string> soundsData;
    std::map<std::string, Sound> soundsHandles;
    /// The name of the background music that was started last.
    std::optional<std::string> oldBgMusic;

private:
    Core& core_;
    const OpenBook& book_;
    Lifetime lifetime_;
};

}  // namespace moon
