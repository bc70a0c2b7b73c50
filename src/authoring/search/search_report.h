#pragma once

#include <functional>
#include <vector>

#include "authoring/search/search.h"

namespace moon {

struct Main;

struct SearchReport {
    std::vector<SearchHit> hits;
    /// The matches were replaced and not just counted.
    bool replaced = false;
    /// Called when the author taps a line of the full report, once its dialog has closed.
    std::function<void(PageId)> onPick;
};

/// The dialog with the totals. It leads on to the full report, or copies that to the clipboard.
void showSearchReport(Main& m, SearchReport report);

}  // namespace moon
