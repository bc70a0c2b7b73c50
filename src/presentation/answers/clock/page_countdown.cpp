/*
 * Runs `tick` once a second until it returns true, then stops the timer and shows the current page
 * again.
 */
#include "presentation/answers/clock/page_countdown.h"

#include "core/main.h"
#include "engine/pipeline.h"
#include "presentation/answers/answer_button.h"

namespace moon {

void countDown(Main& m, const AnswerDraw& draw, std::function<bool()> tick) {
    // The callback is built before `every` returns its timer, so it reaches that timer through
    // this shared holder.
    const auto timer = std::make_shared<Timer>();
    *timer = m.timers.every(1s, draw.owner(), [&m, timer, tick = std::move(tick)] {
        if (!tick()) return;
        timer->cancel();
        m.pipeline.showPage(AskedBy::Book, m.book.currentPage);
    });
}

}  // namespace moon
