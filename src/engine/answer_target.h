#pragma once

#include "engine/page.h"

namespace moon {

class History;
class OpenBook;
class Variables;

/// The page that the answer names: its `id`, or with `go_to` the page that the variable holds. A
/// variable that holds no existing page gives `safePage`; an answer without a usable id, page 1.
PageRef nextId(const Answer& answer, const Pages& pages, const Variables& variables);

/// Where taking the answer leads: back through the history for `isBack`, to the current page for
/// `onCurrent`, else to `nextId`.
PageRef targetOf(const Answer& answer, const OpenBook& book, const History& history,
                 const Variables& variables);

}  // namespace moon
