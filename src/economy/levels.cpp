/*
 * Turns experience points into levels and back through one threshold formula, and words the alert
 * for a level that is too low. Callers that give no points get the reader's own experience.
 */
#include "economy/levels.h"

#include <cmath>

#include "core/main.h"
#include "core/profile.h"
#include "core/translator.h"
#include "core/ui/native_alerts.h"

namespace moon {
namespace {

// Rounded down to whole hundreds: level 1 needs 200 points, level 2 needs 400 (from 425) and level
// 3 needs 700 (from 762.5).
double threshold(int level) {
    return std::floor((200 * std::pow(1.5, level + 1) - 250) / 100) * 100;
}

}  // namespace

// With 450 points the loop passes 200 and 400 and stops before 700, giving level 2.
int getLevelFromExp(double points) {
    int level = 0;
    while (level < kMaxLevel && threshold(level + 1) <= points) ++level;
    return level;
}

std::optional<double> getExpFromLevel(int level) {
    if (level < 1 || level > kMaxLevel) return std::nullopt;
    return threshold(level);
}

int Levels::getCurrentLevel() const {
    return getLevelFromExp(m.profile.experience());
}

double Levels::getExpFromCurrentExp(std::optional<double> points) const {
    return getExpFromLevel(getLevelFromExp(points.value_or(m.profile.experience()))).value_or(0);
}

// At 450 points this is 700. At the last level it asks for level 101, which is out of range and
// yields nothing.
std::optional<double> Levels::getNextExpFromCurrentExp(std::optional<double> points) const {
    return getExpFromLevel(getLevelFromExp(points.value_or(m.profile.experience())) + 1);
}

double Levels::get_runes() {
    if (!m.profile.runes.value().isNumber()) m.profile.runes.set(0);
    return m.profile.runes();
}

void Levels::notEnoughLevel(std::optional<int> level) {
    const std::string advice = m.Rus("Получайте опыт, играя в квесты из Лучшего.");
    if (!level) {
        m.alerts.showAlert(m.Rus("Недостаточный уровень"),
                           m.Rus("Нужен более высокий уровень, чтобы попасть сюда. ") + advice, {{"OK"}});
        return;
    }
    const std::string number = std::to_string(*level);
    m.alerts.showAlert(m.Rus("Необходим уровень ") + number,
                       m.Rus("Чтобы попасть сюда, необходим уровень") + " " + number + ". " + advice,
                       {{"OK"}});
}

}  // namespace moon
