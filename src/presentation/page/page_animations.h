#pragma once

#include "engine/show_page_options.h"
#include "platform/scene/group.h"

namespace moon {

struct Main;

/// How a page leaves the screen and how the next one comes in.
class PageAnimations {
public:
    explicit PageAnimations(Main& m) : m(m) {}

    /// Takes the page away. The kinds that precede another page leave its removal to the pipeline.
    void newGoAway(Leaving kind, const Group& page);

    /// Brings the page to its column. Most kinds end the page change when they are done.
    void transition(Arrival kind, const Group& page);

private:
    Main& m;
};

}  // namespace moon
