#pragma once

#include "platform/controls/scroll_view.h"

// How the app's controls answer the finger and the mouse wheel.
namespace moon {

class Timers;

/// The press effect: a touch shrinks the node for a moment. The touch is not consumed.
void click(Timers& timers, const Node& node);

/// Lets the wheel scroll the view between the ends of its content, unless it is locked. The turn is
/// passed on.
void addScrollAreaListener(const ScrollView& view);

/// The same for a menu, which keeps the turn from what lies behind it.
void addScrollMenuListener(const ScrollView& view);

}  // namespace moon
