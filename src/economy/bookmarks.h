#pragma once

#include <string>

#include "platform/timers.h"

namespace moon {

struct Main;

/// Spending bookmarks.
class Bookmarks {
public:
    explicit Bookmarks(Main& m);

    /// Calls `onPaid` at most once, and only after the payment.
    void buySomethingForBookmarks(std::string title, double price, Callback onPaid, Callback onRefused = {});

private:
    Main& m;
};

}  // namespace moon
