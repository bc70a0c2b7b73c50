// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/levels.h"

namespace moon {

// Lets level and rune checks pass whatever the number asked, while adding experience or
// subtracting runes changes nothing.
Levels::Levels(Main& m) : m(m) {}
void Levels::addExp(double points) {}
bool Levels::checkLevel(int level) const {
    return true;
}
void Levels::notEnoughLevel(int level) {}
bool Levels::check_enough_runes(double count) const {
    return true;
}
void Levels::sub_runes(double count) {}

}  // namespace moon
