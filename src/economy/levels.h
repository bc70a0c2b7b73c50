#pragma once

#include <optional>
#include <string>

#include "platform/timers.h"

namespace moon {

struct Main;

inline constexpr int kMaxLevel = 100;

/// The highest level whose threshold the points reach; 0 below the first.
int getLevelFromExp(double points);
/// The points that a level from 1 to `kMaxLevel` needs.
std::optional<double> getExpFromLevel(int level);

/// Experience, runes and scissors. Screens still report to it and ask it, but every edition has
/// earning, spending and level gates switched off; only the look-ups compute.
class Levels {
public:
    explicit Levels(Main& m) : m(m) {}

    int getCurrentLevel() const;
    /// The threshold of the level reached with the points, by default the reader's; 0 below level 1.
    double getExpFromCurrentExp(std::optional<double> points = {}) const;
    /// The threshold after that; nothing at the last level.
    std::optional<double> getNextExpFromCurrentExp(std::optional<double> points = {}) const;

    /// Mends a balance that is no number.
    double get_runes();

    /// The alert for a caller whom `checkLevel` has turned away.
    void notEnoughLevel(std::optional<int> level = {});

    // Switched off: nothing is gated, earned, paid or animated, and no callback runs.
    bool checkLevel(int /*level*/) const { return true; }
    bool check_enough_runes(double /*count*/) const { return true; }
    void addExp(double /*points*/) {}
    void add_runes(double /*count*/) {}
    void sub_runes(double /*count*/) {}
    void addScissors(double /*count*/) {}
    void buySomethingForRunes(const std::string& /*name*/, double /*price*/, const Callback& /*onPaid*/ = {},
                              const Callback& /*onRefused*/ = {}) {}
    void buyBookForRunes() {}
    void animate_add_runes() {}
    void animate_add_runes_small() {}
    void animate_new_level() {}
    void animate_new_level_small() {}
    void animate_new_exp_small() {}
    void animateADBanner() {}

private:
    Main& m;
};

}  // namespace moon
