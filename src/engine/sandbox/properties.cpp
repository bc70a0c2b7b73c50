/*
 * Maps the field names that scripts use on display objects to typed getters and setters, held in
 * one constexpr table. A lookup finds the row by name and checks that it covers the node's kind,
 * so a row's functions can cast the node to their handle type without checking again. Values
 * arrive untyped from Lua: number, colour and text setters keep what the node has when the
 * conversion fails, while the yes-or-no fields go by the truthiness of whatever they are given.
 */
#include "engine/sandbox/properties.h"

#include "core/ui/paint_values.h"
#include "platform/display.h"
#include "script/lua.h"
#include "script/utf8.h"

namespace moon {
namespace {

/// A text is kept and laid out beyond the reach of the script's own limits.
constexpr std::size_t kMaxTextBytes = 20'000;

constexpr std::pair<std::string_view, Align> kAlignments[] = {
    {"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}};

// Getter and setter are template arguments, not captures, so both lambdas stay captureless and
// convert to the plain function pointers that `Property` holds.
template <typename Handle, auto get, auto set>
constexpr Property number(std::string_view name) {
    return {name, Handle::covers, [](Lua&, const Node& node) -> Value { return (node.as<Handle>().*get)(); },
            [](const Node& node, const Value& value) {
                if (const auto given = value.toNumber()) (node.as<Handle>().*set)(*given);
            }};
}

// The node takes both axes at once, so the setter reads the present anchor, replaces one axis and
// writes the whole back. Assigning 0 to `anchorX` of an anchor at (0.5, 0.5) gives (0, 0.5).
template <double Anchor::*axis>
constexpr Property anchorAxis(std::string_view name) {
    return {name, Node::covers, [](Lua&, const Node& node) -> Value { return node.anchor().*axis; },
            [](const Node& node, const Value& value) {
                Anchor anchor = node.anchor();
                anchor.*axis = value.toNumber().value_or(anchor.*axis);
                node.setAnchor(anchor);
            }};
}

Value toValue(Lua& lua, Color color) {
    return lua.list({color.r, color.g, color.b, color.a});
}

// A gradient is tried first, then a plain colour; a value that is neither leaves the fill as it
// was.
void setFill(const Node& node, const Value& value) {
    if (const auto gradient = toGradient(value)) return node.as<Shape>().setFill(*gradient);
    if (const auto color = toColor(value)) node.as<Shape>().setFill(*color);
}

// Width and colour live in one `Stroke`, so each of the two stroke setters must carry the other
// half over, or it would be lost. A value of the wrong type writes the same stroke again.
void setStrokeColor(const Node& node, const Value& value) {
    const auto shape = node.as<Shape>();
    shape.setStroke({shape.stroke().width, toColor(value).value_or(shape.stroke().color)});
}

void setStrokeWidth(const Node& node, const Value& value) {
    const auto shape = node.as<Shape>();
    shape.setStroke({value.toNumber().value_or(shape.stroke().width), shape.stroke().color});
}

// An overlong text is cut, not refused. The limit counts bytes: Cyrillic letters take two each in
// UTF-8, so about 10,000 of them fit.
void setText(const Node& node, const Value& value) {
    if (const auto text = value.toText()) node.as<Text>().setText(utf8::cut(*text, kMaxTextBytes));
}

void setFont(const Node& node, const Value& value) {
    constexpr std::size_t kMaxNameBytes = 200;
    const auto text = node.as<Text>();
    if (value.isText()) text.setFont({std::string(utf8::cut(value.view(), kMaxNameBytes)), text.font().bold});
}

// No value is ignored here: nil counts as false and clears the bold face. The family is carried
// over because both are set as one font.
void setBold(const Node& node, const Value& value) {
    const auto text = node.as<Text>();
    text.setFont({text.font().family, value.truthy()});
}

Value getAlign(Lua&, const Node& node) {
    for (const auto& [name, align] : kAlignments) {
        if (node.as<Text>().align() == align) return name;
    }
    // Nil stands for an alignment that `kAlignments` does not list.
    return {};
}

// A name outside `kAlignments` matches no row, so the alignment stays.
void setAlign(const Node& node, const Value& value) {
    for (const auto& [name, align] : kAlignments) {
        if (value.view() == name) node.as<Text>().setAlign(align);
    }
}

// Names must be unique, since `findProperty` stops at the first match even when that row does not
// cover the node's kind. Moving a row also changes the order in which a new object gets its
// properties.
constexpr Property kProperties[] = {
    number<Node, &Node::x, &Node::setX>("x"),
    number<Node, &Node::y, &Node::setY>("y"),
    number<Node, &Node::width, &Node::setWidth>("width"),
    number<Node, &Node::height, &Node::setHeight>("height"),
    number<Node, &Node::xScale, &Node::setXScale>("xScale"),
    number<Node, &Node::yScale, &Node::setYScale>("yScale"),
    number<Node, &Node::rotation, &Node::setRotation>("rotation"),
    number<Node, &Node::alpha, &Node::setAlpha>("alpha"),
    anchorAxis<&Anchor::x>("anchorX"),
    anchorAxis<&Anchor::y>("anchorY"),
    {"visible", Node::covers, [](Lua&, const Node& node) -> Value { return node.visible(); },
     [](const Node& node, const Value& value) { node.setVisible(value.truthy()); }},
    {"hitTestable", Node::covers, [](Lua&, const Node& node) -> Value { return node.hitTestable(); },
     [](const Node& node, const Value& value) { node.setHitTestable(value.truthy()); }},

    {"fill", Shape::covers, [](Lua& lua, const Node& node) { return toValue(lua, node.as<Shape>().color()); },
     setFill},
    {"strokeColor", Shape::covers,
     [](Lua& lua, const Node& node) { return toValue(lua, node.as<Shape>().stroke().color); },
     setStrokeColor},
    {"strokeWidth", Shape::covers,
     [](Lua&, const Node& node) -> Value { return node.as<Shape>().stroke().width; }, setStrokeWidth},
    number<Rect, &Rect::cornerRadius, &Rect::setCornerRadius>("cornerRadius"),
    number<Circle, &Circle::radius, &Circle::setRadius>("radius"),

    number<Text, &Text::fontSize, &Text::setFontSize>("fontSize"),
    {"font", Text::covers, [](Lua&, const Node& node) -> Value { return node.as<Text>().font().family; },
     setFont},
    {"bold", Text::covers, [](Lua&, const Node& node) -> Value { return node.as<Text>().font().bold; },
     setBold},
    {"align", Text::covers, getAlign, setAlign},
    {"text", Text::covers, [](Lua&, const Node& node) -> Value { return node.as<Text>().text(); }, setText},
};

}  // namespace

std::span<const Property> allProperties() {
    return kProperties;
}

const Property* findProperty(const Node& node, std::string_view name) {
    for (const Property& property : kProperties) {
        // `||` binds tighter than `?:`, so a gone node gets the row without being asked for its
        // kind. Asking for "radius" gives null on a text, but the row on a removed object.
        if (property.name == name) return !node || property.covers(node.kind()) ? &property : nullptr;
    }
    return nullptr;
}

}  // namespace moon
