/*
 * Splits a page's text into pieces and stacks them downwards, shx apart.
 */
#include "presentation/page/page_view.h"

#include "core/screen_metrics.h"
#include "engine/break_text.h"

namespace moon {

void PageView::layOutPieces(const ScreenMetrics& screen) {
    breakText(pieces, textWidth, textBlock, screen);
    double top = 0;
    for (const Text& piece : pieces) {
        piece.setFont(font);
        piece.setColor(textColor());
        piece.setAlpha(fullscreen ? 0 : 1);
        piece.setAnchor(anchor::kTop);
        piece.setPosition(0, top);
        // Pieces 100 and 50 high with an shx of 5 start at 0 and 105.
        top += piece.height() + screen.shx;
    }
}

}  // namespace moon
