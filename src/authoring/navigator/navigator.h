#pragma once

#include "platform/scene/group.h"

namespace moon {

struct Main;
struct PageView;

/// The author's bar below the page, with the page navigator.
class Navigator {
public:
    explicit Navigator(Main& m);

    void drawBottomBar(const PageView& view);

private:
    Main& m;
};

}  // namespace moon
