/*
 * Builds the parts of the script sandbox and passes each call on to the part that handles it: code
 * and callbacks to the runner, named entries to the environment, display objects to their
 * registry.
 */
#include "engine/sandbox/sandbox.h"

#include "core/core.h"
#include "engine/engine.h"
#include "engine/sandbox/bindings.h"

namespace moon {

// Later parts hold on to earlier ones: the runner needs the environment, and the tasks need the
// runner. C++ initialises members in the order of their declaration, so `Bindings` must declare
// them in a matching order.
Bindings::Bindings(Engine& owner)
    : engine(owner),
      platform(owner.core.platform),
      lua(owner.core.lua),
      environment(lua),
      runner(engine, environment),
      tasks(lua, runner),
      objects(lua, engine.pipeline),
      audio(engine) {}

Sandbox::Sandbox(Engine& engine) : parts_(std::make_unique<Bindings>(engine)) {
    defineBookEntries(*parts_);
    defineDrawing(*parts_);
    defineMotion(*parts_);
    defineDeviceServices(*parts_);
}

// Defined here because `Bindings` is incomplete in the header, and `unique_ptr` needs the full
// type to delete it.
Sandbox::~Sandbox() = default;

Value Sandbox::runDeployLua(std::string_view code, std::string_view kind) {
    return parts_->runner.run({std::string(code), std::string(kind)});
}

std::size_t Sandbox::errorCount() const {
    return parts_->runner.errorCount();
}

bool Sandbox::running() const {
    return parts_->runner.running();
}

// The runner goes first: it makes the old callbacks inert, so none of them can run book code while
// the other parts are cleared.
void Sandbox::reset() {
    parts_->runner.reset();
    parts_->tasks.reset();
    parts_->objects.reset();
    parts_->audio.reset();
    parts_->environment.reset();
    parts_->canvas = {};
}

void Sandbox::define(const std::string& name, const Value& value) {
    if (parts_->objects.nodeOf(value)) return parts_->environment.table().set(name, value);
    parts_->environment.define(name, value);
}

void Sandbox::definePerRun(std::string name, std::function<Value()> provide) {
    parts_->environment.definePerRun(std::move(name), std::move(provide));
}

Sandbox::Guarded Sandbox::guard(const Value& function) {
    return parts_->runner.guard(function);
}

std::function<void()> Sandbox::guardDialogAnswer(const Value& function) {
    const auto closeDialog = [&dialogs = parts_->engine.core.dialogs] { dialogs.removeMessage(); };
    return [call = parts_->runner.guard(function, closeDialog)] { call({}); };
}

Value Sandbox::wrap(const Node& node) {
    return parts_->objects.lend(node);
}

void Sandbox::setCanvas(const Node& group) {
    parts_->canvas = group.as<Group>();
}

}  // namespace moon
