/*
 * Lets book scripts create display objects and handle them through methods. A `draw` function
 * makes a node, sets its first properties and adopts it, which gives the script a table that
 * stands for the node; each method finds the node again from that table. Nodes that are neither in
 * the page's view nor inside an adopted object count as borrowed from the app: they cannot be
 * moved in the tree, and `remove` merely hides them until the objects are reset.
 */
#include "core/core.h"
#include "engine/engine.h"
#include "engine/sandbox/bindings.h"
#include "engine/sandbox/properties.h"

namespace moon {
namespace {

// Takes the place of a picture whose file is absent or gives no image, so the script still has an
// object to position.
const RectOptions kMissingImage{.width = 100, .height = 100, .fill = Color::grey(0.5)};
constexpr int kMaxLinePoints = 1'000;

/// Gone when the script names a parent that is gone or is no group.
Group parentFor(Bindings& bindings, const Value& given) {
    if (!given.isNil()) return bindings.objects.nodeOf(given).as<Group>();
    // Without a named parent the object goes on the canvas, or on the bottom layer while there is
    // no canvas.
    return bindings.canvas ? bindings.canvas
                           : bindings.engine.core.zr_interface.layer(InterfaceKit::kBottomLayer);
}

Node newRect(const Group& parent, const Value&) {
    return Rect::create(parent, {});
}

Node newCircle(const Group& parent, const Value&) {
    return Circle::create(parent, {});
}

Node newText(const Group& parent, const Value&) {
    return Text::create(parent, {});
}

Node newGroup(const Group& parent, const Value&) {
    return Group::create(parent);
}

Node newContainer(const Group& parent, const Value&) {
    return Container::create(parent, {});
}

Node newLine(const Group& parent, const Value& options) {
    const Value numbers = options["points"];
    LineOptions line;
    // The list is flat and counts from 1: point 0 takes entries 1 and 2, point 1 takes entries 3
    // and 4. The first pair that is not two numbers ends the line, so five numbers give two
    // points.
    for (int point = 0; point < kMaxLinePoints; ++point) {
        const auto x = numbers[2 * point + 1].toNumber();
        const auto y = numbers[2 * point + 2].toNumber();
        if (!x || !y) break;
        line.points.push_back({*x, *y});
    }
    return Line::create(parent, line);
}

/// Takes a record of first values for the object's properties, and its `parent`.
template <Node (*create)(const Group&, const Value&)>
Value draw(Bindings& bindings, const Args& args) {
    // Must come before the node is created, because it may throw, and a node made earlier would
    // stay in the scene without being adopted.
    bindings.objects.ensureRoom();
    const Value options = args[0];
    const Node node = create(parentFor(bindings, options["parent"]), options);
    // Walks the known properties and not the script's record, so they are set in a fixed order and
    // keys that name no property, `parent` among them, are passed over.
    for (const Property& property : allProperties()) {
        // The node is new, so there is no original look to save and the property is set directly,
        // without `Objects::write`.
        if (const Value value = options[property.name]; !value.isNil()) property.set(node, value);
    }
    return bindings.objects.adopt(node);
}

/// The pictures of a cover animation are fetched into the temporary directory, whatever the book.
std::optional<std::filesystem::path> pictureFile(const Downloads& downloads, const std::string& link) {
    const auto file = downloads.fileOf(link);
    return file ? file : downloads.fileOf(link, Directory::Temporary);
}

Value usersDisplayNewImage(Bindings& bindings, const Args& args) {
    // A table in first place is the parent and moves the link to second place; otherwise the link
    // comes first.
    const bool hasParent = args[0].isTable();
    const Group parent = hasParent ? parentFor(bindings, args[0]) : bindings.canvas;
    const auto file = pictureFile(bindings.engine.downloads, args.text(hasParent ? 1 : 0));
    bindings.objects.ensureRoom();
    // Creation can fail even when the file exists, so the image itself is tested as well. Both
    // failures lead to the square below.
    if (const Image image = file ? Image::create(parent, *file) : Image())
        return bindings.objects.adopt(image);

    Value square = bindings.objects.adopt(Rect::create(parent, kMissingImage));
    // Only a call without a parent marks the square, by a field that the script can test.
    if (!hasParent) square.asTable().set("noImage", true);
    return square;
}

// Methods. The first argument is the object.

Node self(Bindings& bindings, const Args& args) {
    // A table that stands for no known object gives a gone node.
    return bindings.objects.nodeOf(args.table(0));
}

/// Gone for an object whose place in the tree is the app's business.
Node movable(Bindings& bindings, const Value& object) {
    const Node node = bindings.objects.nodeOf(object);
    return bindings.objects.isBorrowed(node) ? Node() : node;
}

void remove(Bindings& bindings, const Args& args) {
    const Node node = self(bindings, args);
    if (!bindings.objects.isBorrowed(node)) return node.remove();
    // Saves the look while the node is still visible. After `setVisible` the saved look would be
    // the hidden one, and a reset would not bring the node back.
    bindings.objects.aboutToChange(node);
    node.setVisible(false);
}

void toFront(Bindings& bindings, const Args& args) {
    movable(bindings, args.table(0)).toFront();
}

void toBack(Bindings& bindings, const Args& args) {
    movable(bindings, args.table(0)).toBack();
}

void insert(Bindings& bindings, const Args& args) {
    const Node child = movable(bindings, args[1]);
    // The move gives the child new ancestors, so its standing is asked for again afterwards. A
    // child of the page's view may be moved, but under one of the app's layers it would count as
    // borrowed and a reset would leave it there; adopting it makes the reset remove it.
    self(bindings, args).as<Group>().insert(child);
    // A piece of the page that has been moved out of it must not outlast the book.
    if (bindings.objects.isBorrowed(child)) bindings.objects.adopt(child);
}

Table children(Bindings& bindings, const Args& args) {
    Table list = bindings.lua.newTable();
    // The children are lent and not adopted, so listing them does not cause a reset to remove
    // them.
    for (const Node& child : self(bindings, args).as<Group>().children())
        list.append(bindings.objects.lend(child));
    return list;
}

Table bounds(Bindings& bindings, const Args& args) {
    const auto [left, top, right, bottom] = self(bindings, args).contentBounds();
    return bindings.lua.record({{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}});
}

template <Point (Node::*convert)(Point) const>
Values convertPoint(Bindings& bindings, const Args& args) {
    // One body serves both directions, with the conversion chosen by the template argument. The
    // script receives two results, x and y, and no table.
    const auto [x, y] = (self(bindings, args).*convert)({args.number(1), args.number(2)});
    return {x, y};
}

void captureTouch(Bindings& bindings, const Args& args) {
    self(bindings, args).takeTouchFocus();
}

Table describe(Lua& lua, const TapEvent& tap) {
    return lua.record({{"x", tap.x}, {"y", tap.y}, {"count", tap.count}});
}

Table describe(Lua& lua, const TouchEvent& touch) {
    // Any phase other than the first three is reported as cancelled.
    const char* phase = touch.phase == TouchPhase::Began   ? "began"
                        : touch.phase == TouchPhase::Moved ? "moved"
                        : touch.phase == TouchPhase::Ended ? "ended"
                                                           : "cancelled";
    return lua.record({{"phase", phase},
                       {"x", touch.x},
                       {"y", touch.y},
                       {"xStart", touch.xStart},
                       {"yStart", touch.yStart}});
}

template <typename Event, Subscription (Node::*listen)(Listener<Event>) const>
Value addListener(Bindings& bindings, const Args& args) {
    // The task is prepared before the listener because the callback is made for it. `started` then
    // joins it to the subscription.
    const Tasks::Task task = bindings.tasks.prepare();
    const auto listener = [&bindings,
                           call = bindings.tasks.callback(task, args.function(1))](const Event& event) {
        const Table record = describe(bindings.lua, event);
        // The target may be a node that the script has not met before; lending gives it a table
        // without making it the book's.
        record.set("target", bindings.objects.lend(event.target));
        // The script's answer becomes the listener's own, reduced to true or false.
        return call({record}).truthy();
    };
    return bindings.tasks.started(task, (self(bindings, args).*listen)(listener));
}

}  // namespace

void defineDrawing(Bindings& bindings) {
    // Six of the functions are the same `draw` with a different creator. Images have their own
    // function because their file may be absent.
    bindings.environment.define("draw", bindings.lua.record({
                                            {"rect", bindings.bind(draw<newRect>)},
                                            {"circle", bindings.bind(draw<newCircle>)},
                                            {"line", bindings.bind(draw<newLine>)},
                                            {"text", bindings.bind(draw<newText>)},
                                            {"group", bindings.bind(draw<newGroup>)},
                                            {"container", bindings.bind(draw<newContainer>)},
                                            {"image", bindings.bind(usersDisplayNewImage)},
                                        }));
    // `Objects::read` looks for a property before a method, so a method must not share its name
    // with a property of the object, or scripts could not reach it.
    const Lua::Field methods[] = {
        {"remove", bindings.bind(remove)},
        {"toFront", bindings.bind(toFront)},
        {"toBack", bindings.bind(toBack)},
        {"insert", bindings.bind(insert)},
        {"children", bindings.bind(children)},
        {"bounds", bindings.bind(bounds)},
        {"toScreen", bindings.bind(convertPoint<&Node::localToContent>)},
        {"fromScreen", bindings.bind(convertPoint<&Node::contentToLocal>)},
        {"captureTouch", bindings.bind(captureTouch)},
        {"onTap", bindings.bind(addListener<TapEvent, &Node::onTap>)},
        {"onTouch", bindings.bind(addListener<TouchEvent, &Node::onTouch>)},
    };
    for (const auto& [name, function] : methods) bindings.objects.defineMethod(name, function);
}

}  // namespace moon
