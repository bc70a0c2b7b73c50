#include "platform/scene/scene.h"

namespace moon {

class detail::Stage {};

Scene::Scene(const Clock&, Frames&, Orientation) {}
Scene::~Scene() = default;

}  // namespace moon
