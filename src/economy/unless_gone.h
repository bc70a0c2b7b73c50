#pragma once

#include "platform/timers.h"

namespace moon {

/// For a dialog or an ad, which answers whenever it likes: the callback ends with its owner.
inline Callback unlessGone(Owner owner, Callback callback) {
    return [owner = std::move(owner), callback = std::move(callback)] {
        if (callback && !owner.gone()) callback();
    };
}

}  // namespace moon
