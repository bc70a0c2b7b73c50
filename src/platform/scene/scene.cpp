/*
 * Puts a public face on the stage, which holds the node tree, the finger, the orientation and the
 * keyboard focus. Input enters at the root node.
 */
#include "platform/scene/scene.h"

#include "platform/scene/detail/stage.h"

namespace moon {

Scene::Scene(const Clock& clock, Frames& frames, Orientation orientation)
    : stage_(std::make_unique<detail::Stage>(clock, frames, orientation)) {}

// Defined here because the unique_ptr needs the complete Stage type to delete it.
Scene::~Scene() = default;

Group Scene::root() const {
    return stage_->root().handle().as<Group>();
}

Size Scene::size() const {
    return stage_->size();
}

Size Scene::pixelSize() const {
    // Rounded to whole pixels: a width of 720 at a pixel scale of 1.5 gives 1080.
    return {std::round(width() * stage_->pixelScale), std::round(height() * stage_->pixelScale)};
}

Orientation Scene::orientation() const {
    return stage_->orientation;
}

Subscription Scene::onOrientation(Owner owner, std::function<void(const Orientation&)> listener) {
    return stage_->orientationListeners.observe(std::move(owner), std::move(listener));
}

TextInput Scene::keyboardFocus() const {
    return stage_->keyboardFocus();
}

void Scene::dropKeyboardFocus() {
    stage_->setKeyboardFocus({});
}

void Scene::setOrientation(Orientation orientation) {
    // Stores the new value and compares the old one, so a repeated orientation tells nobody.
    // Storing comes before sending, so listeners already read the new one.
    if (std::exchange(stage_->orientation, orientation) == orientation) return;
    stage_->invalidate();
    stage_->orientationListeners.send(orientation);
}

void Scene::touch(TouchPhase phase, Point place) {
    stage_->finger.touch(stage_->root(), phase, place);
}

void Scene::wheel(Point place, double scrollY) {
    // A static call: unlike a touch, a wheel turn uses nothing remembered by the stage's finger.
    detail::Finger::wheel(stage_->root(), place, scrollY);
}

std::uint64_t Scene::revision() const {
    return stage_->revision();
}

}  // namespace moon
