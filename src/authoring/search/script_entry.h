#pragma once

namespace moon {

struct Main;

/// Gives scripts their `searchInQuest`. It searches the open book, and writes no backup.
void offerSearchToScripts(Main& m);

}  // namespace moon
