#pragma once

#include "presentation/answers/answer_list.h"

namespace moon {

class PageSounds;
struct Main;

/// The list for one draw of a page: the book's answers, whose page-load effects it applies, and the
/// entries that the app adds to them or shows in their place.
AnswerList buildAnswerList(Main& m, const PageView& view, PageSounds& sounds);

}  // namespace moon
