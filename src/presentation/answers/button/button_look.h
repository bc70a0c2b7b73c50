#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/fill.h"
#include "presentation/answers/answer_list.h"

// The colours and marks of an answer button.
namespace moon {

/// From an answer's [r, g, b]. A missing component is 0.
std::optional<Color> answerColor(const Value& list);

/// What an entry does not tell about its own look.
struct LookContext {
    /// Light text on a dark page.
    bool invert = false;
    bool runePriced = false;
    bool leadsNowhere = false;
};

struct ButtonLook {
    Fill plate;
    Stroke stroke;
    double plateAlpha = 1;
    Color caption;
    double captionAlpha = 1;
    /// The bundle's picture at the plate's right end; empty for none.
    std::string_view topIcon;
    Color topIconTint = kWhite;
};

ButtonLook lookOf(const AnswerListEntry& entry, const LookContext& context);

/// The author's entries that add something or go back. They are grey, and cannot be edited.
bool isAuthorControl(const AnswerListEntry& entry);

/// True when the entry names a page that is missing or all but empty.
bool leadsNowhere(const AnswerListEntry& entry, const Pages& pages);

/// What follows a caption in author mode to show where it leads: " → 12 ", or nothing.
std::string targetMark(const AnswerListEntry& entry, PageId page);

}  // namespace moon
