#pragma once

#include "core/main.h"
#include "engine/open_book.h"
#include "engine/pipeline.h"

namespace moon {

/// Shows a page on which the reader has already been, without applying its effects a second time.
inline void showPageAgain(Main& m, std::optional<PageRef> page) {
    m.pipeline.showPageNew(AskedBy::Reader,
                           {.id = page, .previous_id = page, .zr_transition = Arrival::Rect, .noCalc = true});
}

inline void showPageAgain(Main& m) {
    showPageAgain(m, m.book.currentPage);
}

}  // namespace moon
