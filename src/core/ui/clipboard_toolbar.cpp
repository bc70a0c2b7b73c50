#include "core/ui/clipboard_toolbar.h"

#include <utility>

#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"
#include "core/ui/room.h"

namespace moon {
namespace {

constexpr Milliseconds kOrphanCheckPeriod = 100ms;
constexpr double kCaptionSize = 0.5;
/// A caption keeps this share of its button's width clear.
constexpr double kCaptionWidth = 0.9;

/// A narrow button, as in landscape, takes its caption smaller rather than run it into the next.
void fitCaption(const Button& button, double side) {
    const double width = button.caption.width();
    if (width > kCaptionWidth * side)
        button.caption.setFontSize(button.caption.fontSize() * kCaptionWidth * side / width);
}

}  // namespace

void ClipboardToolbar::attachTo(const TextInput& box) {
    box.onInput([this, box, strip = std::make_shared<Strip>()](const InputEvent& event) {
        if (event.phase == InputPhase::Editing) return;
        strip->close();
        if (event.phase == InputPhase::Began) open(strip, box);
    });
}

void ClipboardToolbar::Strip::close() {
    buttons.remove();
    for (const Node& node : std::exchange(moved, {}))
        if (node) node.moveBy(0, -room);
}

void ClipboardToolbar::open(const std::shared_ptr<Strip>& strip, const TextInput& box) {
    makeRoom(*strip, box);
    drawButtons(*strip, box);
    // A box that is removed while it is edited sends no event, and one that a side menu, a window
    // or the letter editor hides takes its row along.
    timers_.every(kOrphanCheckPeriod, strip->buttons, [box, strip] {
        if (!box) return strip->close();
        strip->buttons.setVisible(box.visible());
    });
}

void ClipboardToolbar::makeRoom(Strip& strip, const TextInput& box) const {
    strip.room = 10 * screen_.swx;
    // Such as the save icon beside it, which may stand a little taller than the box.
    const Bounds bounds = box.contentBounds();
    strip.moved = makeRoomBelow(box.parent(), bounds.top, strip.room, bounds.height() / 2);
}

void ClipboardToolbar::drawButtons(Strip& strip, const TextInput& box) {
    const double side = strip.room;
    const double left = box.x() - box.anchor().x * box.width();
    const double top = box.y() - box.anchor().y * box.height();
    strip.buttons = Group::create(box.parent(), {.x = left + side / 2, .y = top - side / 2});

    const auto addButton = [&](std::string caption, Callback action) {
        const ButtonOptions options = {.text = std::move(caption),
                                       .x = static_cast<double>(strip.buttons.childCount()) * side,
                                       .width = side,
                                       .height = side,
                                       .fontSize = kCaptionSize,
                                       .color = Color::grey(0.9),
                                       .textColor = kBlack,
                                       .shadow = true};
        const Button button = kit_.drawButton(strip.buttons, options);
        fitCaption(button, side);
        button.onTap(std::move(action));
    };
    for (std::size_t slot = 0; slot < buffers_.size(); ++slot) {
        const std::string number = std::to_string(slot + 1);
        addButton("buf\nCopy" + number, [this, box, slot] { buffers_[slot] = box.text(); });
        addButton("buf\nPaste" + number, [this, box, slot] { box.setText(box.text() + buffers_[slot]); });
    }
    addButton("zorna\nbox", [this, box] { editByLetters(box); });
}

void ClipboardToolbar::editByLetters(const TextInput& box) {
    byLetters_ = box;
    const auto takeText = [this](const std::string& text) {
        byLetters_.setText(text);
        backFromLetters();
    };
    box.setVisible(false);
    letterEditor_.openLetterEditor(box.text(), takeText, [this] { backFromLetters(); });
}

void ClipboardToolbar::backFromLetters() const {
    byLetters_.setVisible(true);
    // Editing goes on where it was left, with the row above the box.
    byLetters_.focus();
}

void ClipboardToolbar::handOver(const TextInput& old, const TextInput& successor) {
    if (byLetters_ == old) byLetters_ = successor;
}

}  // namespace moon
