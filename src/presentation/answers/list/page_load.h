#pragma once

#include <optional>
#include <string>

#include "presentation/answers/answer_list.h"

namespace moon {

struct Engine;

/// The files that a page's calculations want on the device before it is read.
struct PageContent {
    /// Addresses between blanks.
    std::optional<std::string> contentList;
    /// A copy of the last answer that asked for some.
    Answer settings;
};

/// Lists copies of the page's answers, with those of its autorun pages and of the pages that they
/// include, and applies what they do when they are listed: calculations, merged texts, sounds, timers,
/// rooms and widgets. In author mode only the widgets act.
PageContent loadPageAnswers(Engine& engine, PageId page, const ShowPageOptions& options, AnswerList& list);

}  // namespace moon
