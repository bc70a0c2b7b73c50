#pragma once

#include <span>
#include <string_view>

#include "platform/scene/node.h"
#include "script/value.h"

namespace moon {

class Lua;

/// A field of a display object that scripts read and assign.
struct Property {
    std::string_view name;
    bool (*covers)(NodeKind);
    Value (*get)(Lua&, const Node&);
    /// A value of the wrong type changes nothing.
    void (*set)(const Node&, const Value&);
};

/// In the order in which they are applied to a new object.
std::span<const Property> allProperties();

/// Null when that kind of object has none of that name. A removed object has them all, so that a
/// script that goes on using it meets no nil.
const Property* findProperty(const Node& node, std::string_view name);

}  // namespace moon
