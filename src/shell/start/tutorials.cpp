#include "shell/start/tutorials.h"

#include <algorithm>

#include "authoring/top_controls.h"
#include "core/main.h"
#include "core/profile.h"
#include "core/screen_metrics.h"
#include "core/translator.h"
#include "core/ui/display_utilities.h"
#include "core/ui/interface_kit.h"
#include "economy/notices.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Milliseconds kExitTutorialDelay = 3min;
constexpr int kLayer = 3;

/// A dimmed screen on which pictures come and go. All of it starts transparent.
class Stage {
public:
    Stage(Main& m, Milliseconds length) : m(m) { removeWithDelay(m.timers, group, length); }

    Image addPicture(std::string_view name, double shorterSide, Point place) const {
        const Image image = m.zr_interface.newImage(group, name, {.x = place.x, .y = place.y, .alpha = 0});
        image.setScale(shorterSide / std::min(image.width(), image.height()));
        return image;
    }

    void fade(std::initializer_list<Node> nodes, double alpha, Milliseconds at, Milliseconds time) const {
        for (const Node& node : nodes) m.transitions.to(node, {.time = time, .delay = at, .alpha = alpha});
    }

    void announce(std::string text, Milliseconds at) const {
        m.timers.after(at, group, [&m = m, text = std::move(text)] { m.notices.animate_new_announce(text); });
    }

    Main& m;
    const Group group = m.zr_interface.newGroupOnLayer(kLayer);
    const Rect shade = Rect::create(group, {.width = m.screen.real_sw,
                                            .height = m.screen.sh,
                                            .anchor = anchor::kTopLeft,
                                            .fill = kBlack.withAlpha(0.5),
                                            .alpha = 0});
};

void swipeTutorial(Main& m) {
    const double wx = m.screen.real_swx;
    const double hx = m.screen.shx;
    const Stage stage(m, 5000ms);
    const Image arrow = stage.addPicture("arrow_tutor.png", 45 * m.screen.swx, {50 * wx, 80 * hx});
    const Image hand = stage.addPicture("hand.png", 24 * m.screen.swx, {60 * wx, 80 * hx});
    hand.setRotation(-70);

    stage.fade({hand, stage.shade}, 1, 0ms, 600ms);
    stage.fade({arrow}, 1, 2000ms, 550ms);
    m.transitions.to(hand, {.time = 700ms, .delay = 2000ms, .x = 75 * wx, .y = 60 * hx, .rotation = 20});
    stage.fade({arrow}, 0, 3000ms, 600ms);
    stage.announce(m.Rus("Проведите пальцем по экрану, чтобы сделать свайп вниз"), 3000ms);
    stage.fade({hand, stage.shade}, 0, 4500ms, 400ms);
}

void exitTutorial(Main& m) {
    const Image& icon = m.topControls.sideMenuButton();
    if (!icon) return;
    const Point door = icon.contentBounds().center();
    const Stage stage(m, 8000ms);
    const Circle ripple =
        Circle::create(stage.group, {.x = door.x, .y = door.y + 15, .radius = 2, .alpha = 0});
    const Image hand = stage.addPicture("hand.png", 24 * m.screen.swx, {door.x + 20, door.y + 80});

    stage.fade({ripple, hand, stage.shade}, 1, 0ms, 700ms);
    m.transitions.to(ripple, {.time = 1000ms, .delay = 3000ms, .width = 120, .height = 120});
    stage.fade({ripple}, 0, 3000ms, 1800ms);
    stage.announce(m.Rus("Для того, чтобы выйти в главное меню, нажмите по значку двери."), 5000ms);
    stage.fade({hand, stage.shade}, 0, 5000ms, 800ms);
}

}  // namespace

void startTutorials(Main& m) {
    m.profile.openSideMenuflag.set(false);
    m.timers.after(kExitTutorialDelay, [&m] {
        if (!m.profile.openSideMenuflag()) exitTutorial(m);
    });
    swipeTutorial(m);
}

}  // namespace moon
