#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/group.h"
#include "platform/timers.h"

namespace moon {

struct Main;

struct TextEditorOptions {
    std::string text = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.";
    /// Lines wrap beyond it; by default at 0.8 of the screen's width.
    std::optional<double> width;
    std::function<void(const std::string&)> saveListener;
    Callback cancelListener;
};

/// Opens the full-screen editor, which draws a text letter by letter so that touches can select them.
/// It lies on the top layer and lives as long as the group that is returned.
Group new_zorna_textbox(Main& m, TextEditorOptions options);

}  // namespace moon
