/*
 * Builds the stacked layers, creates pictures, buttons and text inputs on them, and decides when
 * those inputs may show. Each input made here is kept in `nativeObjects_`. A dialog flag, the held
 * covers and a count of open alerts each keep inputs hidden. `covered` answers for the first two,
 * while alerts remember in `hiddenByAlerts_` what to bring back. Whatever ends one of these must
 * first clear its own state and then show only what nothing else hides.
 */
#include "core/ui/interface_kit.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "core/screen_metrics.h"
#include "platform/platform.h"

namespace moon {
namespace {

// Layer -5 is at index 0, layer 0 at 5 and layer 5 at 10.
std::size_t indexOfLayer(int number) {
    assert(number >= InterfaceKit::kBottomLayer && number <= InterfaceKit::kTopLayer);
    return static_cast<std::size_t>(number - InterfaceKit::kBottomLayer);
}

// The walk starts at the parent, so direct children and deeper descendants count, but not the
// group itself.
bool liesIn(const Node& node, const Group& group) {
    for (Group parent = node.parent(); parent; parent = parent.parent())
        if (parent == group) return true;
    return false;
}

void removeLayer(const Group& layer) {
    // Layers are created unremovable, and `remove` would have no effect without this.
    layer.setRemovable(true);
    layer.remove();
}

}  // namespace

InputCover::InputCover(const std::shared_ptr<Covers>& covers, const Group& owner)
    : covers_(covers), id_(++covers->lastId) {
    covers->held.emplace(id_, owner);
}

InputCover& InputCover::operator=(InputCover&& other) noexcept {
    if (this != &other) {
        // The cover held so far ends before the new one is taken over. Assigning a cover to itself
        // must not get here, or it would release itself.
        release();
        covers_ = std::move(other.covers_);
        id_ = other.id_;
    }
    return *this;
}

void InputCover::release() {
    // The exchange makes a second release do nothing. The lock fails once the kit, which owns
    // `covers_`, is gone, so a cover may outlive it.
    const std::shared_ptr<Covers> covers = std::exchange(covers_, {}).lock();
    // Nothing is erased when `covered` has already dropped the entry because its group had gone.
    if (!covers || covers->held.erase(id_) == 0) return;
    covers->kit->showAllNativeObjects();
}

InterfaceKit::InterfaceKit(Platform& platform, const ScreenMetrics& screen, LetterEditor& letterEditor)
    : platform_(platform), screen_(screen), toolbar_(*this, screen, platform.timers, letterEditor) {
    covers_->kit = this;
    initLayers();
}

InterfaceKit::~InterfaceKit() {
    for (const Group& layer : layers_) removeLayer(layer);
}

void InterfaceKit::initLayers() {
    for (Group& layer : layers_) layer = newLayer();
    resetWorkLayer();
}

Group InterfaceKit::newLayer() const {
    Group layer = Group::create(platform_.scene.root());
    layer.setRemovable(false);
    return layer;
}

Group InterfaceKit::layer(int number) const {
    return layers_[indexOfLayer(number)];
}

Group InterfaceKit::newGroupOnLayer(int number, const GroupOptions& options) const {
    return Group::create(layer(number), options);
}

Group InterfaceKit::newGroupAboveLayers(const GroupOptions& options) const {
    const Group root = platform_.scene.root();
    Group group = Group::create(root, options);
    // The 11 layers come first under the root, so this place is just after them and before earlier
    // groups made here.
    root.insert(layers_.size(), group);
    return group;
}

void InterfaceKit::clearLayer(int number) {
    removeLayer(layer(number));
    layers_[indexOfLayer(number)] = newLayer();
    // The new layer starts in front of the others. Raising the higher ones in ascending order
    // restores the sequence: after clearing 3, first 4 and then 5 move up.
    for (int above = number + 1; above <= kTopLayer; ++above) layer(above).toFront();
}

void InterfaceKit::clearAll() {
    for (const Group& layer : layers_) removeLayer(layer);
    // This also makes layer 0 the work layer again.
    initLayers();
}

std::filesystem::path InterfaceKit::picture(std::string_view name) const {
    return platform_.files.pathOf(Directory::Bundle, name).value_or("");
}

Image InterfaceKit::newImage(const Group& parent, std::string_view name, const ImageOptions& options) const {
    return Image::create(parent, picture(name), options);
}

Rect InterfaceKit::newBackdrop(const Group& parent, const Fill& fill) const {
    Rect backdrop = Rect::create(parent, {.x = screen_.centerX,
                                          .y = screen_.centerY,
                                          .width = screen_.real_sw,
                                          .height = screen_.sh,
                                          .fill = fill});
    backdrop.swallowInput();
    return backdrop;
}

Button InterfaceKit::drawButton(const Group& parent, const ButtonOptions& options) const {
    return Button::create(
        parent, options,
        {platform_.timers, platform_.transitions, screen_.defaultFontSize, picture("rectShadow.png")});
}

TextInput InterfaceKit::newTextField(const Group& parent, TextInputOptions options) {
    options.lines = InputLines::Single;
    return registered(TextInput::create(parent, options));
}

TextInput InterfaceKit::newTextBox(const Group& parent, TextInputOptions options, Toolbar toolbar) {
    options.lines = InputLines::Multiple;
    TextInput box = registered(TextInput::create(parent, options));
    if (toolbar == Toolbar::Shown) toolbar_.attachTo(box);
    return box;
}

TextInput InterfaceKit::registered(TextInput input) {
    // Handles of removed inputs are dropped here, so the list does not grow with every screen
    // drawn.
    std::erase_if(nativeObjects_, [](const TextInput& known) { return !known; });
    nativeObjects_.push_back(input);
    // The close of the dialog or the release of the cover shows it.
    if (covered(input)) input.setVisible(false);
    // An input hidden just above is no longer visible and stays off the alert's list.
    if (openAlerts_ > 0 && input.visible()) {
        input.setVisible(false);
        hiddenByAlerts_.push_back(input);
    }
    return input;
}

void InterfaceKit::hideAllNativeObjects() {
    for (const TextInput& input : nativeObjects_) input.setVisible(false);
    // Otherwise the close of an alert would bring these inputs back.
    hiddenByAlerts_.clear();
}

void InterfaceKit::showAllNativeObjects() {
    std::vector<TextInput> uncovered;
    for (const TextInput& input : nativeObjects_)
        if (!covered(input)) uncovered.push_back(input);
    if (openAlerts_ > 0) {
        // The list is replaced, not extended, so the alert's close also shows inputs that were
        // hidden before it opened.
        hiddenByAlerts_ = std::move(uncovered);
        return;
    }
    for (const TextInput& input : uncovered) input.setVisible(true);
}

InputCover InterfaceKit::coverInputs(const Group& over) {
    // The cover is registered first, because `covered` looks through the held ones.
    InputCover cover(covers_, over);
    for (const TextInput& input : nativeObjects_)
        if (covered(input)) input.setVisible(false);
    return cover;
}

bool InterfaceKit::covered(const TextInput& input) const {
    if (dialogOpen_) return true;
    std::erase_if(covers_->held, [](const auto& cover) { return !cover.second; });
    // With several covers, an input must lie inside every covering group to show. An input in a
    // side menu is hidden once a second cover is held over a group elsewhere.
    return std::ranges::any_of(covers_->held,
                               [&input](const auto& cover) { return !liesIn(input, cover.second); });
}

void InterfaceKit::coverInputsWithAlert() {
    // Only the first alert records the visible inputs. A second would find them all hidden and
    // empty the list.
    if (openAlerts_++ > 0) return;
    hiddenByAlerts_.clear();
    for (const TextInput& input : nativeObjects_) {
        if (!input.visible()) continue;
        input.setVisible(false);
        hiddenByAlerts_.push_back(input);
    }
}

void InterfaceKit::coverInputsWithDialog() {
    dialogOpen_ = true;
    hideAllNativeObjects();
}

void InterfaceKit::uncoverInputsAfterDialog() {
    // The flag falls first, since `covered` is true for every input while it is set.
    dialogOpen_ = false;
    showAllNativeObjects();
}

void InterfaceKit::uncoverInputsAfterAlert() {
    // With two alerts open, the first close only lowers the count to 1. A call without an open
    // alert does nothing.
    if (openAlerts_ == 0 || --openAlerts_ > 0) return;
    // A cover or dialog may have begun under the alert, so each input is checked again.
    for (const TextInput& input : std::exchange(hiddenByAlerts_, {}))
        if (!covered(input)) input.setVisible(true);
}

}  // namespace moon
