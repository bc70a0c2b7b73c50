#pragma once

#include "bundle/step.h"

namespace moon::bundle {

/// Synthesises every recipe of content/sounds into super_vault, as a WAV file.
void buildSounds(const Folders& folders);

}  // namespace moon::bundle
