/*
 * Derives a book's look on a shelf from its catalogue entry alone: leaves from its length, a stock
 * front from state and likes, and the place of the front from its slot.
 */
#include "online/catalogue/tile_look.h"

#include <algorithm>

#include "core/screen_metrics.h"

namespace moon {

int pageLayers(const CatalogueEntry& entry) {
    constexpr int kLengths[] = {5'000, 10'000, 20'000, 50'000, 100'000, 500'000, 1'000'000, 2'000'000};
    // Each limit must be exceeded: a length of 5,000 gives no leaf, 60,000 gives four.
    return static_cast<int>(std::ranges::count_if(kLengths, [&](int length) { return entry.len > length; }));
}

std::string_view stockFront(const CatalogueEntry& entry) {
    // Comes first, so likes do not matter until a book is published.
    if (entry.state != BookState::Published) return "book-paper-old.jpg";
    if (entry.likes >= 100) return "book.jpg";
    if (entry.likes >= 25) return "book-advance.jpg";
    return entry.likes >= 5 ? "book-simple.jpg" : "book-old.png";
}

std::optional<std::string> usableCover(const CatalogueEntry& entry) {
    // Reads the cover without a test, so the check of entry.cover must stay first in the condition
    // below.
    const auto holds = [&](std::string_view piece) { return entry.cover->find(piece) != std::string::npos; };
    return entry.cover && !holds("?") && (holds("png") || holds("jpg")) ? entry.cover : std::nullopt;
}

Bounds frontBounds(const ScreenMetrics& screen, double slot, int layers) {
    const double width = 19.25 * screen.shx;
    const double height = 24.0625 * screen.shx;
    const double pitch = 23.625 * screen.shx;
    // Each leaf shifts the front left by an eightieth of its width, so eight shift it by a tenth.
    const double x = 5 * screen.swx + pitch * (slot - 0.55) - width / 40 * layers / 2;
    const double top = 5 * screen.shx;
    return {x - width / 2, top, x + width / 2, top + height};
}

}  // namespace moon
