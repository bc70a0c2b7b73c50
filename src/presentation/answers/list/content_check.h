#pragma once

#include <optional>

#include "presentation/answers/list/reader_entries.h"

namespace moon {

struct Engine;
struct ShowPageOptions;

/// For a reader's page 1: looks for images and sounds of the book that are not on the device. The
/// default book fetches them in the background; for any other, the result is what to offer.
std::optional<BookContentPrompt> checkBookContent(Engine& engine, const ShowPageOptions& options);

}  // namespace moon
