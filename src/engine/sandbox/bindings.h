#pragma once

#include "engine/sandbox/book_audio.h"
#include "engine/sandbox/environment.h"
#include "engine/sandbox/objects.h"
#include "engine/sandbox/runner.h"
#include "engine/sandbox/tasks.h"

namespace moon {

struct Platform;

/// The parts of the sandbox, which the functions offered to scripts work on.
struct Bindings {
    explicit Bindings(Engine& owner);

    /// A function for scripts, from one that also takes the bindings.
    template <typename Result>
    Value bind(Result (*function)(Bindings&, const Args&)) {
        return lua.function([this, function](const Args& args) { return function(*this, args); });
    }

    Engine& engine;
    Platform& platform;
    Lua& lua;
    Environment environment;
    Runner runner;
    Tasks tasks;
    Objects objects;
    BookAudio audio;
    /// Where new objects go; gone while no page is on the screen.
    Group canvas;
};

/// The open book, its variables and history, and the engine's operations on them.
void defineBookEntries(Bindings& bindings);
/// `draw`, and the methods of display objects.
void defineDrawing(Bindings& bindings);
/// `animate` and `timers`.
void defineMotion(Bindings& bindings);
/// `sound`, `screen`, `device`, `clipboard`, and the library functions that need the platform.
void defineDeviceServices(Bindings& bindings);

}  // namespace moon
