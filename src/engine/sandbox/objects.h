#pragma once

#include <optional>
#include <unordered_map>

#include "platform/scene/fill.h"
#include "platform/scene/group.h"
#include "script/lua.h"

namespace moon {

class Pipeline;

/// The display objects that a book's scripts know, each as one table with properties and methods.
/// Scripts can walk down from what they are given, but never up.
class Objects {
public:
    Objects(Lua& lua, const Pipeline& pipeline);
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    void defineMethod(std::string_view name, const Value& function) { methods_.set(name, function); }

    /// One of the app's objects; nil when it is gone.
    Value lend(const Node& node);
    /// An object that a script has made or moved, and which therefore goes with the book.
    Value adopt(const Node& node);
    /// Throws a `ScriptError` when the book has too many objects for another.
    void ensureRoom();

    /// A gone handle for anything but a living display object.
    Node nodeOf(const Value& object) const;

    /// True for an object of the app that outlasts the page, such as the background. Scripts only
    /// borrow it: they cannot remove or move it in the tree, and it gets its look back with `reset`.
    bool isBorrowed(const Node& node) const;
    /// To be called before a script changes the object in any way.
    void aboutToChange(const Node& node);

    /// Removes what scripts have made and restores what they have borrowed.
    void reset();

private:
    struct Look {
        explicit Look(const Node& node);
        void applyTo(const Node& node) const;

        Point position;
        Size size;
        Size scale;
        Anchor anchor;
        double rotation;
        double alpha;
        bool visible;
        bool hitTestable;
        Fill fill;
        Stroke stroke;
    };

    struct Known {
        Table table;
        bool adopted = false;
        /// Of a borrowed object that a script has touched.
        std::optional<Look> original;
    };

    Known& know(const Node& node);
    Value read(const Value& object, const Value& key);
    void write(const Value& object, const Value& key, const Value& value);
    void forgetRemoved();

    Lua& lua_;
    const Pipeline& pipeline_;
    const Table methods_;
    const Table metatable_;
    std::unordered_map<Node, Known> known_;
    std::unordered_map<const void*, Node> nodeByTable_;
    std::size_t nextSweep_ = 0;
};

}  // namespace moon
