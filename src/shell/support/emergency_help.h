#pragma once

#include <string>

#include "shell/cover_window.h"

namespace moon {

struct Main;

/// The window that fetches the help module named on the clipboard and, if the maker has signed it,
/// runs it with the app's full access (docs/help-modules.md).
class EmergencyHelp {
public:
    explicit EmergencyHelp(Main& m) : m(m) {}

    void emergencyDialog();

private:
    void draw(const Group& content);
    void fetchModule();
    /// Runs the module only if its maker signed it for the name that the reader asked for.
    bool run(std::string_view name, const std::string& signedText);

    Main& m;
    CoverWindow window_{m, 3, Color::grey(0.1)};
};

}  // namespace moon
