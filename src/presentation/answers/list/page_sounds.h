#pragma once

#include <optional>
#include <string>

#include "engine/system_variables.h"
#include "platform/audio.h"

namespace moon {

struct Engine;

/// Plays the sounds that the book's system variables name. It is silent in author mode and while the
/// reader has music off, and a sound that is not declared or not on the device plays nothing.
class PageSounds {
public:
    explicit PageSounds(Engine& engine);

    /// For every draw of a page: the one-shot sound, the background music, and the loading of the
    /// page-switch sound.
    void followVariables();

    void playPageSwitch();

private:
    enum class Load { Stream, Whole };

    bool audible() const;
    std::string variableOf(sysvar::Name name) const;
    std::optional<std::string> soundNamedBy(sysvar::Name name) const;
    bool isDeclared(const std::optional<std::string>& sound) const;
    Sound load(const std::string& sound, Load how);

    void startOneShot();
    void playOneShot();
    void changeMusic();
    void playMusic();
    void loadPageSwitch();

    Engine& engine_;
    Audio& audio_;
    Timer musicChange_;
};

}  // namespace moon
