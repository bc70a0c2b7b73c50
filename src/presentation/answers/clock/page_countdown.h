#pragma once

#include <functional>

namespace moon {

struct AnswerDraw;
struct Main;

/// Calls `tick` every second for as long as the draw lasts. When it answers true, its time has run
/// out: the countdown ends and the page is shown again.
void countDown(Main& m, const AnswerDraw& draw, std::function<bool()> tick);

}  // namespace moon
