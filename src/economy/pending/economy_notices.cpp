// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/notices.h"

namespace moon {

// Accepts announcements, small comments and rewards and shows none of them; the calls return at
// once without effect.
Notices::Notices(Main& m) : m(m) {}
void Notices::animate_new_announce(std::string text, Toast kind) {}
void Notices::animate_new_comment_small(const std::string& bookName, const std::string& text) {}
void Notices::animateSomeObject(RewardPopup reward) {}

}  // namespace moon
