// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "authoring/search/search_screen.h"

namespace moon {

SearchScreen::SearchScreen(Main& m) : m(m) {}
void SearchScreen::searchInQuestInterface() {}
void SearchScreen::relayout() {}

}  // namespace moon
