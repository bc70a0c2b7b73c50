#pragma once

// Everything that a screen draws with.

#include "platform/controls/scroll_view.h"
#include "platform/controls/sheet_controls.h"
#include "platform/controls/text_input.h"
#include "platform/scene/image.h"
#include "platform/scene/scene.h"
#include "platform/scene/text.h"
#include "platform/scene/transitions.h"
