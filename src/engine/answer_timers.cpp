/*
 * Keeps the open book's timers in a map and writes the whole map to storage after a change. Both
 * load() and save() take the key from `book_` when they run, so load() has to follow a change of
 * book before anything is set, or the old book's timers would be stored under the new one's key.
 */
#include "engine/answer_timers.h"

#include "core/core.h"
#include "engine/open_book.h"

namespace moon {

std::optional<TimerState> AnswerTimers::find(const std::string& name) const {
    const auto found = timers_.find(name);
    if (found == timers_.end()) return std::nullopt;
    return found->second;
}

void AnswerTimers::set(const std::string& name, const TimerState& state) {
    timers_[name] = state;
    save();
}

void AnswerTimers::erase(const std::string& name) {
    if (timers_.erase(name) > 0) save();
}

void AnswerTimers::clear() {
    timers_.clear();
    save();
}

void AnswerTimers::load() {
    timers_.clear();
    for (const auto& [name, stored] : core_.storage.loadTable(book_.key(book_key::timers)).entries()) {
        // Entries that are no tables are dropped; absent fields get the values of a timer that was
        // never launched.
        if (!stored.isTable()) continue;
        timers_[name.textForm()] = {
            .duration = stored["duration"].toNumber().value_or(0),
            .isActive = stored["isActive"].truthy(),
            .isCompleted = stored["isCompleted"].truthy(),
            .startTime = stored["startTime"].toNumber(),
        };
    }
}

void AnswerTimers::save() {
    // Without an open book the change stays in memory alone.
    if (!book_.isOpen()) return;
    const Table stored = core_.lua.newTable();
    for (const auto& [name, state] : timers_) {
        stored.set(name, core_.lua.record({{"duration", state.duration},
                                           {"isActive", state.isActive},
                                           {"isCompleted", state.isCompleted},
                                           {"startTime", state.startTime}}));
    }
    core_.storage.saveJson(book_.key(book_key::timers), stored);
}

}  // namespace moon
