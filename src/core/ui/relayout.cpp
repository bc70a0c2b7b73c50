#include "core/ui/relayout.h"

#include <algorithm>

namespace moon {

void Relayout::add(Keeper& keeper, Keeper::Depth depth) {
    // Stable, so that keepers of one depth come back in the order in which they were made.
    const auto deeper = std::ranges::upper_bound(keepers_, depth, {}, &Entry::depth);
    keepers_.insert(deeper, {.keeper = &keeper, .depth = depth});
}

void Relayout::run() const {
    for (const Entry& entry : keepers_) entry.keeper->keep();
    for (const Entry& entry : keepers_) entry.keeper->bringBack();
}

}  // namespace moon
