#pragma once

#include "bundle/step.h"

namespace moon::bundle {

/// Puts content/cards.json beside the cards' pictures, as cards/cards.json.
void buildCards(const Folders& folders);

}  // namespace moon::bundle
