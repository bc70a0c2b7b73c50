#pragma once

#include <string>

namespace moon {

struct Main;

/// A forced toast also shows in the single-book edition, and with notifications switched off.
enum class Toast { Ordinary, Forced };

struct RewardPopup {
    std::string name;
    std::string quantity = "1";
    std::string imageFileName;
    std::string postfix;
};

/// The toast and the reward pop-up. One overlay shows at a time; the others wait.
class Notices {
public:
    explicit Notices(Main& m);

    void animate_new_announce(std::string text, Toast kind = Toast::Ordinary);
    void animate_new_comment_small(const std::string& bookName, const std::string& text);
    void animateSomeObject(RewardPopup reward);

private:
    Main& m;
};

}  // namespace moon
