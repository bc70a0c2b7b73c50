#include "core/ui/clipboard_toolbar.h"

#include "core/screen_metrics.h"
#include "core/ui/interface_kit.h"

namespace moon {
namespace {

constexpr Milliseconds kOrphanCheckPeriod = 100ms;

}  // namespace

void ClipboardToolbar::attachTo(const TextInput& box) {
    box.onInput([this, box, toolbar = Group()](const InputEvent& event) mutable {
        if (event.phase == InputPhase::Editing) return;
        toolbar.remove();
        if (event.phase == InputPhase::Began) toolbar = draw(box);
    });
}

Group ClipboardToolbar::draw(const TextInput& box) {
    const double side = 10 * screen_.swx;
    const double left = box.x() - box.anchor().x * box.width();
    const double top = box.y() - box.anchor().y * box.height();
    const Group toolbar = Group::create(box.parent(), {.x = left + side / 2, .y = top - side / 2});

    const auto addButton = [&](std::string caption, Callback action) {
        const ButtonOptions options = {.text = std::move(caption),
                                       .x = static_cast<double>(toolbar.childCount()) * side,
                                       .width = side,
                                       .height = side,
                                       .fontSize = 0.5,
                                       .color = Color::grey(0.9),
                                       .textColor = kBlack,
                                       .shadow = true};
        kit_.drawButton(toolbar, options).onTap(std::move(action));
    };
    for (std::size_t slot = 0; slot < buffers_.size(); ++slot) {
        const std::string number = std::to_string(slot + 1);
        addButton("buf\nCopy" + number, [this, box, slot] { buffers_[slot] = box.text(); });
        addButton("buf\nPaste" + number, [this, box, slot] { box.setText(box.text() + buffers_[slot]); });
    }
    addButton("zorna\nbox", [this, box] { editByLetters(box); });

    // A box that is removed while it is edited sends no event.
    timers_.every(kOrphanCheckPeriod, toolbar, [box, toolbar] {
        if (!box) toolbar.remove();
    });
    return toolbar;
}

void ClipboardToolbar::editByLetters(const TextInput& box) {
    byLetters_ = box;
    const auto takeText = [this](const std::string& text) {
        byLetters_.setVisible(true);
        byLetters_.setText(text);
    };
    box.setVisible(false);
    letterEditor_.openLetterEditor(box.text(), takeText, [this] { byLetters_.setVisible(true); });
}

void ClipboardToolbar::handOver(const TextInput& old, const TextInput& successor) {
    if (byLetters_ == old) byLetters_ = successor;
}

}  // namespace moon
