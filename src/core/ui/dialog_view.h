#pragma once

#include <functional>

#include "core/ui/dialog_options.h"
#include "platform/scene/group.h"

namespace moon {

class DialogHost;
class InterfaceKit;
struct Platform;
struct ScreenMetrics;

/// The display objects of one dialog: the dimmed screen and the panel. A handle, like them.
class DialogView {
public:
    /// How long a dialog takes to appear and to vanish.
    static constexpr Milliseconds kFadeTime = 150ms;

    struct Tools {
        Platform& platform;
        const InterfaceKit& kit;
        const ScreenMetrics& screen;
        DialogHost& host;
    };

    /// Told of a tap on a row. The row plays its press when the answer is true.
    using RowListener = std::function<bool(std::size_t answer)>;

    DialogView() = default;
    /// Draws the dialog and lets it grow into view.
    DialogView(const Tools& tools, const DialogOptions& options, const RowListener& onRowTap);

    explicit operator bool() const { return static_cast<bool>(serviceGroup_); }

    /// Fades out, and then removes itself.
    void vanish(Platform& platform) const;
    void remove() const { serviceGroup_.remove(); }

private:
    Group serviceGroup_;
    Group mainGroup_;
};

}  // namespace moon
