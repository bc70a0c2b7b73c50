#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/timers.h"
#include "presentation/answers/answer_button.h"

namespace moon {

struct Main;

/// Applies the operators of a reader's `update` answers again and again, and shows the page again when
/// that changes which answers it offers. An update outlasts such a redraw, and keeps its count.
class UpdateTimers {
public:
    explicit UpdateTimers(Main& m) : m(m) {}

    /// For every draw: ends the updates that it no longer lists at their position.
    void watch(const std::shared_ptr<AnswerDraw>& draw);

    /// Starts the button's update, or hands the button to the one that an earlier draw started. An
    /// update whose interval or count is no usable number never starts.
    void follow(const SharedButton& button);

    void cancelAll() { updateTimers_.clear(); }

private:
    struct Update {
        SharedButton button;
        /// Nothing for an update without end.
        std::optional<double> ticksLeft;
        Timer timer;

        ~Update() { timer.cancel(); }
    };

    void tick(Update& update);
    void redrawIfAnswersChanged();

    Main& m;
    /// By position in the list. One that has run out stays, so that a redraw does not start it again.
    std::map<int, Update> updateTimers_;
    std::shared_ptr<AnswerDraw> draw_;
    Owner book_;
};

}  // namespace moon
