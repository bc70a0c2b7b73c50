#pragma once

namespace moon {

struct Core;
struct Damage;

class MainMenu {
public:
    virtual ~MainMenu() = default;
    virtual void showMainMenu() = 0;
};

/// Tells the user that a save was read from its backup and, if so, that the backup is damaged too.
void showDamageNotice(const Damage& damage, Core& core, MainMenu& mainMenu);

/// Tells the user that what they do is no longer being kept on the device.
void showSaveFailureNotice(Core& core);

}  // namespace moon
