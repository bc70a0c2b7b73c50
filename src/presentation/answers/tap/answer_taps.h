#pragma once

#include "platform/timers.h"
#include "presentation/answers/answer_button.h"
#include "presentation/answers/tap/tap_kind.h"

namespace moon {

class PageSounds;
struct Main;

/// Gives each button what its tap does. No tap counts during a page change, or on a page that has
/// begun to leave or has been drawn again.
class AnswerTaps {
public:
    AnswerTaps(Main& m, PageSounds& sounds) : m(m), sounds_(sounds) {}

    void attach(const SharedButton& button, const Callback& editListener);

private:
    void listen(const SharedButton& button, Callback action);
    void route(const SharedButton& button);
    void routeWithContent(const SharedButton& button);
    void act(const SharedButton& button, const Callback& editListener);

    Main& m;
    PageSounds& sounds_;
    DoubleTapGuard guard_;
};

}  // namespace moon
