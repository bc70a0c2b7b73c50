// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "shell/start/start_screens.h"

namespace moon {

// Each call returns at once without drawing; `createQuestChoiceScreen` lets go of `done` without
// calling it.
StartScreens::StartScreens(Main& m) : m(m) {}
void StartScreens::createQuestChoiceScreen(Callback done) {}
void StartScreens::continueQuest(BookOrigin origin) {}
void StartScreens::createSundaySpoilerDialog() {}

}  // namespace moon
