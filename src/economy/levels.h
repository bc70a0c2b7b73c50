#pragma once

namespace moon {

struct Main;

/// Experience, levels, runes and scissors.
class Levels {
public:
    explicit Levels(Main& m);

    void addExp(double points);
    bool checkLevel(int level) const;
    void notEnoughLevel(int level);
    bool check_enough_runes(double count) const;
    void sub_runes(double count);

private:
    Main& m;
};

}  // namespace moon
