#pragma once

#include <string>

#include "core/balance.h"

namespace moon {

struct Main;

struct BannerOptions {
    /// No intro and no countdown.
    bool instant = false;
    /// Names the opener; only a label.
    std::string source;
};

/// The price of the open book in runes.
constexpr int howMatchCostThisBook() {
    return COST_RUNES_PER_BOOK;
}

/// The full-screen offer to add the open book to the collection, for editions that sell books for
/// runes. It takes its turn among the overlays and silences the back key until it is tapped away.
void animateBuyBanner(Main& m, const BannerOptions& options = {});

}  // namespace moon
