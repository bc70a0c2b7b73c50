#pragma once

#include <vector>

#include "online/server/catalogue_data.h"

namespace moon {

struct Main;

/// The reader's collection as the device knows it, latest read first. A book of which it knows nothing
/// is left out, and fetched in the background for the next time.
std::vector<CatalogueEntry> makeCollectionList(Main& m);

}  // namespace moon
