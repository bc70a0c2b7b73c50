#pragma once

#include "platform/scene/image.h"
#include "platform/timers.h"

namespace moon {

struct AnswerButton;
struct Main;

/// The icons beside an open box, from the top down. An icon without an action is left out.
class IconColumn {
public:
    struct Actions {
        Callback cancel;
        Callback erase;
        Callback save;
        Callback apply;
    };

    IconColumn() = default;
    /// The first icon takes the place of the entry's pencil.
    IconColumn(const Main& m, const AnswerButton& button, const Actions& actions);

    /// Red save icons say that the text cannot be saved.
    void showValidity(bool valid) const;

    /// Keeps the icons in sight while a panel taller than the screen scrolls by.
    void follow(double visibleTop, const Node& panel) const;

    void remove() const { group_.remove(); }

private:
    Group group_;
    Image save_;
    Image apply_;
    double side_ = 0;
};

}  // namespace moon
