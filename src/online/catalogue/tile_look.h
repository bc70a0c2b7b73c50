#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/server/catalogue_data.h"
#include "platform/scene/geometry.h"

// How a book looks on a shelf.
namespace moon {

struct ScreenMetrics;

/// The leaves that fan out behind a book: more for a longer one, eight at most.
int pageLayers(const CatalogueEntry& entry);

/// The bundle picture of a book that shows no cover: the better liked, the richer.
std::string_view stockFront(const CatalogueEntry& entry);

/// The entry's cover, unless its address cannot be that of a picture file.
std::optional<std::string> usableCover(const CatalogueEntry& entry);

/// The book's front in the coordinates of its strip. Slot 1 is the first place.
Bounds frontBounds(const ScreenMetrics& screen, double slot, int layers);

}  // namespace moon
