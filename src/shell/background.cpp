/*
 * Builds the picture behind the screens and swaps it for the one before. Both ways of setting it
 * first renew wanted_, which withdraws an earlier download, then build the new node and hand it to
 * replace(). That makes the node current at once and fades out its predecessor. Sizes are taken
 * from the screen as it is at that moment, so a turn of the device calls for a new background.
 */
#include "shell/background.h"

#include "core/best_list.h"
#include "core/edition.h"
#include "core/main.h"
#include "core/profile.h"
#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "engine/downloads.h"
#include "engine/sandbox/sandbox.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kFadeOutTime = 300ms;
/// The shelves scroll the background along with them, so it reaches below the screen.
constexpr int kScreensOfImage = 4;

}  // namespace

Background::Background(Main& m) : m(m) {
    // The lambda reads black_ when it is run, not now, so it wraps the background of that moment.
    // The constructor's parameter hides the member, hence this->m.
    m.sandbox.definePerRun("woodBackground", [this] { return this->m.sandbox.wrap(black_); });
}

void Background::setNewBG(std::string_view image, double alpha) {
    wanted_.renew();
    const Group group = m.zr_interface.newGroupOnLayer(InterfaceKit::kBottomLayer);
    // A single-book edition uses neither the image nor the alpha passed in.
    if (m.edition.SINGLE_BOOK_MODE) {
        addCover(group);
    } else {
        addImageStrip(group, image, alpha);
    }
    replace(group);
}

void Background::setBlack(const std::string& link, Directory directory) {
    wanted_.renew();
    const auto show = [this](const std::optional<std::filesystem::path>& file) {
        // Leaving before replace() keeps black_ and the present picture untouched, both here and
        // when the image cannot be created.
        if (!file) return;
        const Image image = Image::create(
            m.zr_interface.layer(InterfaceKit::kBottomLayer), *file,
            {.x = m.screen.centerX, .y = m.screen.centerY, .width = m.screen.real_sw, .height = m.screen.sh});
        if (!image) return;
        // Placed behind the old picture, which then reveals it while fading out.
        image.toBack();
        replace(image);
    };
    m.downloads.fetchBackground(link, wanted_, show, directory);
}

void Background::replace(const Node& background) {
    // black_ changes before the fade starts. The callback holds its own handle to the old node, so
    // another replacement during the fade does not change which node is removed.
    const Node old = std::exchange(black_, background);
    m.transitions.to(old, {.time = kFadeOutTime, .alpha = 0, .onComplete = [old] { old.remove(); }});
}

void Background::addCover(const Group& group) const {
    const ScreenMetrics& screen = m.screen;
    Rect::create(
        group,
        {.x = screen.centerX, .y = screen.centerY, .width = screen.sw, .height = screen.sh, .fill = kBlack});
    // Decides where the cover is looked for: Documents for a book of the best list, Temporary for
    // others. With no cover file the screen stays plain black.
    const bool shipped = m.bestList.isBookFromBest(m.edition.SINGLE_BOOK_NUMBER);
    const auto cover = m.downloads.fileOf(m.profile.cover().value_or(""),
                                          shipped ? Directory::Documents : Directory::Temporary);
    if (cover)
        Image::create(group, *cover, {.x = screen.centerX, .y = screen.centerY, .width = screen.sw / 3});
}

void Background::addImageStrip(const Group& group, std::string_view image, double alpha) const {
    const ScreenMetrics& screen = m.screen;
    // The copies are centred at 0.5, 1.5, 2.5 and 3.5 screen heights, so they meet edge to edge.
    for (int i = 0; i < kScreensOfImage; ++i) {
        const Image copy = m.zr_interface.newImage(group, image,
                                                   {.x = screen.centerX,
                                                    .y = (i + 0.5) * screen.sh,
                                                    .width = screen.real_sw,
                                                    .height = screen.sh,
                                                    .alpha = alpha});
        // Mirrored in turn, so that no seam shows.
        if (i % 2 == 1) copy.setYScale(-1);
    }
}

}  // namespace moon
