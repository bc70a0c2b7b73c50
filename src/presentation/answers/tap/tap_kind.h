#pragma once

#include <optional>

#include "core/id_source.h"
#include "platform/clock.h"

namespace moon {

struct AnswerListEntry;

/// What a tap on a button does. Every button has exactly one kind.
enum class TapKind {
    /// A note, or an answer that its timer locks.
    None,
    /// The button gives way to a box that writes a variable.
    Input,
    /// One of the app's own entries, which acts by its `EntryKind`.
    AppAction,
    /// An answer that needs files on the device before it is taken.
    Content,
    BookLink,
    RunePriced,
    /// The answer's effects, then its page.
    Route,
};

struct TapContext {
    bool canEdit = false;
    bool singleBook = false;
};

TapKind tapKindOf(const AnswerListEntry& entry, const TapContext& context);

/// Keeps a second tap on one button from applying its answer twice.
class DoubleTapGuard {
public:
    static constexpr Milliseconds kPause = 500ms;

    /// For an answer that changes the page: a repeat is refused until `kPause` after the first refusal.
    [[nodiscard]] bool accept(WorkId buttonId, Milliseconds now);
    /// For an answer that stays on its page: one tap in every `kPause`, on whichever button.
    [[nodiscard]] bool acceptStaying(WorkId buttonId, Milliseconds now);

private:
    void expire(Milliseconds now);

    std::optional<WorkId> lastClick_;
    std::optional<Milliseconds> pauseEnd_;
};

}  // namespace moon
