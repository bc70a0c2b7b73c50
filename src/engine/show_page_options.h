#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/customisation.h"
#include "engine/page.h"
#include "platform/lifetime.h"
#include "platform/scene/geometry.h"

namespace moon {

/// How a page comes in. With `None` it is simply there; `Standard` is what books call "default".
enum class Arrival { None, Standard, Instant, Appear, Rect, Card };

/// From the name that a script gives; an unknown name is `None`.
Arrival toArrival(std::string_view name);

/// How a page leaves. With `None` it is removed at once.
enum class Leaving { Standard, Close, Close2, Rect2, Rect2instant, Blackout, Flash, Left, Right, Down, None };

struct ShowPageOptions {
    /// Nothing and 0 mean page 1. A page in a thread also switches to that thread.
    std::optional<PageRef> id;
    /// The page being left; by default the top of the history.
    std::optional<PageRef> previous_id;
    /// Always `Instant` in author mode.
    Arrival zr_transition = Arrival::None;
    /// The page's `calculate` answers are not applied.
    bool noCalc = false;
    /// Shown again after an author's edit: an instant show keeps the scroll position.
    bool isSave = false;
    /// A catalogue's preview of page 1, drawn after a moment.
    bool isDemoPage = false;
    /// A preview of page 1 that offers to load the book, drawn at once.
    bool isNewDemoPage = false;
    /// Switches to this reading thread.
    std::optional<int> tab;

    /// Offers the download of these addresses, which that copy of an answer asked for.
    std::optional<std::string> pageWithLoad;
    Answer contentListSettings;
    bool dontCheckLoadPicturesOrSounds = false;
    /// Shown again after a download stopped for want of a connection, which the reader has been told
    /// of: a download that would start by itself waits for a tap, or it would fail and tell again.
    bool noAutoDownload = false;

    /// In author mode these run the consistency check and show what it found.
    bool lookForMissing = false;
    bool showPagesWhichGoToCurrent = false;
};

/// What the drawing of one page is given.
struct PageDrawArgs {
    ShowPageOptions options;
    /// Ends when a newer draw begins or the page starts to leave. Give it every deferred step.
    Owner draw;
    Customisation customs;
    /// The scroll position to restore, when the page comes in instantly over an old one.
    std::optional<Point> scroll;
    bool instant_transition = false;
    /// The page asked for does not exist, and page 1 is drawn in its place.
    bool noPage = false;
};

}  // namespace moon
