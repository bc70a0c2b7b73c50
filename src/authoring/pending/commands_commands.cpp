// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "authoring/commands/commands.h"

namespace moon {

Commands::Commands(Main& m) : m(m) {}
bool Commands::saveOperators(const CommandRequest& request) {
    return false;
}

}  // namespace moon
