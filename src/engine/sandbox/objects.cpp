/*
 * Ties scene nodes to the Lua tables that stand for them, and keeps what is needed to undo a
 * book's changes. `know` gives a node its table and `nodeByTable_` leads back from it; the
 * metatable routes a script's access to `read` and `write`. On `reset`, adopted nodes are removed
 * and borrowed ones get back the look they had before their first change.
 */
#include "engine/sandbox/objects.h"

#include "engine/pipeline.h"
#include "engine/sandbox/properties.h"
#include "platform/scene/shapes.h"

namespace moon {
namespace {

/// Every one of them may have to be painted in each frame.
constexpr std::size_t kMaxObjects = 2'000;
constexpr std::size_t kNewObjectsPerSweep = 100;

}  // namespace

// The parent and the order among siblings are not recorded, so a move in the tree could not be
// undone from a look.
Objects::Look::Look(const Node& node)
    : position(node.position()),
      size{node.width(), node.height()},
      scale{node.xScale(), node.yScale()},
      anchor(node.anchor()),
      rotation(node.rotation()),
      alpha(node.alpha()),
      visible(node.visible()),
      hitTestable(node.hitTestable()),
      fill(node.as<Shape>().fill()),
      stroke(node.as<Shape>().stroke()) {}

void Objects::Look::applyTo(const Node& node) const {
    node.setPosition(position);
    node.setSize(size.width, size.height);
    node.setScale(scale.width, scale.height);
    node.setAnchor(anchor);
    node.setRotation(rotation);
    node.setAlpha(alpha);
    node.setVisible(visible);
    node.setHitTestable(hitTestable);
    node.as<Shape>().setFill(fill);
    node.as<Shape>().setStroke(stroke);
}

Objects::Objects(Lua& lua, const Pipeline& pipeline)
    : lua_(lua),
      pipeline_(pipeline),
      methods_(lua.newTable()),
      metatable_(lua.record({
          {"__index", lua.function([this](const Args& args) { return read(args[0], args[1]); })},
          {"__newindex", lua.function([this](const Args& args) { write(args[0], args[1], args[2]); })},
          {"__metatable", false},
      })) {}

// A gone node yields an empty `Table` and makes no entry.
Value Objects::lend(const Node& node) {
    return node ? know(node).table : Table();
}

Value Objects::adopt(const Node& node) {
    if (node) know(node).adopted = true;
    return lend(node);
}

void Objects::ensureRoom() {
    // Removed objects count until they are swept out, so the sweep comes first and the error is
    // raised only if 2,000 remain.
    if (known_.size() >= kMaxObjects) forgetRemoved();
    if (known_.size() >= kMaxObjects) throw ScriptError("too many display objects");
}

Node Objects::nodeOf(const Value& object) const {
    const auto found = nodeByTable_.find(object.asTable().identity());
    return found == nodeByTable_.end() ? Node() : found->second;
}

bool Objects::isBorrowed(const Node& node) const {
    // Climbs from the node to the root. The page's view or an adopted node on the way makes it the
    // book's, so a child of an adopted group is not borrowed. A gone node is not borrowed either.
    for (Node ancestor = node; ancestor; ancestor = ancestor.parent()) {
        const auto known = known_.find(ancestor);
        if (ancestor == pipeline_.view() || (known != known_.end() && known->second.adopted)) return false;
    }
    return static_cast<bool>(node);
}

void Objects::aboutToChange(const Node& node) {
    if (!isBorrowed(node)) return;
    // Only the first change saves the look; a later one would save what the script had already
    // altered.
    if (Known& known = know(node); !known.original) known.original.emplace(node);
}

void Objects::reset() {
    nodeByTable_.clear();
    // The map is emptied before the loop, which then walks a copy that no call made during the
    // removal can change.
    for (const auto& [node, known] : std::exchange(known_, {})) {
        if (known.adopted) node.remove();
        if (known.original) known.original->applyTo(node);
    }
}

Objects::Known& Objects::know(const Node& node) {
    if (const auto found = known_.find(node); found != known_.end()) return found->second;
    // Keeps entries of removed nodes from piling up even when a book only borrows nodes and never
    // calls `ensureRoom`.
    if (known_.size() >= nextSweep_) forgetRemoved();
    const Table table = lua_.newTable();
    table.setMetatable(metatable_);
    nodeByTable_[table.identity()] = node;
    return known_[node] = {table};
}

Value Objects::read(const Value& object, const Value& key) {
    const Node node = nodeOf(object);
    if (key.view() == "exists") return static_cast<bool>(node);
    // A parent is given only if it already has a table, so a script cannot climb from its object
    // to nodes it was never handed.
    if (key.view() == "parent") return known_.contains(node.parent()) ? lend(node.parent()) : Value();
    const Property* property = findProperty(node, key.view());
    // A key that is neither a property nor a method gives whatever `methods_` holds for it, which
    // is nil.
    return property ? property->get(lua_, node) : methods_[key];
}

void Objects::write(const Value& object, const Value& key, const Value& value) {
    // These two are answered by `read` alone, so writing them is silently ignored.
    if (key.view() == "exists" || key.view() == "parent") return;
    const Node node = nodeOf(object);
    const Property* property = findProperty(node, key.view());
    // Other keys are kept in the object's own table, where a script can store data of its own.
    if (!property) return object.asTable().set(key, value);
    aboutToChange(node);
    property->set(node, value);
}

void Objects::forgetRemoved() {
    std::erase_if(nodeByTable_, [](const auto& entry) { return !entry.second; });
    std::erase_if(known_, [](const auto& entry) { return !entry.first; });
    // If a sweep leaves 150 entries, `know` sweeps again once there are 250, so the cost is spread
    // over many new objects.
    nextSweep_ = known_.size() + kNewObjectsPerSweep;
}

}  // namespace moon
