#pragma once

#include "bundle/step.h"

namespace moon::bundle {

/// Paints every SVG in and below content/art into the same place of the bundle.
void buildPictures(const Folders& folders);

}  // namespace moon::bundle
