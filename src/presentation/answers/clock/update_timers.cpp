/*
 * Runs the `update` answers of a page on repeating timers. Updates are kept by list position and
 * survive a redraw of the page: watch drops the stale ones, and follow starts a new one or gives a
 * running one its new button. For each draw watch comes first, because follow ties its timers to
 * book_ and the ticks compare against draw_.
 */
#include "presentation/answers/clock/update_timers.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "presentation/answers/button/button_drawing.h"

namespace moon {
namespace {

/// Nobody could see an update that ran more often than once a frame.
constexpr Milliseconds kShortestInterval = 1000ms / application::fps;

/// Each script error opens a dialog, so an update that went on failing would never let the reader go.
constexpr int kMostFailedTicks = 3;

}  // namespace

void UpdateTimers::watch(const std::shared_ptr<AnswerDraw>& draw) {
    // Positions of a closed book mean nothing in the next one, so no update is carried over.
    if (book_.gone()) cancelAll();
    book_ = m.book.lifetime();
    draw_ = draw;
    const auto& entries = draw->list.entries;
    std::erase_if(updateTimers_, [&](const auto& update) {
        // Positions count from 1 and entries from 0: position 3 is entries[2].
        const auto index = static_cast<std::size_t>(update.first - 1);
        return index >= entries.size() || !entries[index].activeUpdate;
    });
}

void UpdateTimers::follow(const SharedButton& button) {
    const Table settings = button->answer().list(field::update);
    if (!settings || m.book.canEdit) return;
    const auto [place, isNew] = updateTimers_.try_emplace(button->position);
    Update& update = place->second;
    update.button = button;
    if (!isNew) return;

    const auto seconds = m.variables.operand(settings[1]).toNumber();
    const auto count = m.variables.operand(settings[2]).toNumber();
    // The entry stays in the map without a timer, so later draws do not try again. An infinite
    // count passes and never runs down; a count of zero or less leaves ticksLeft empty.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || !count || std::isnan(*count)) return;
    if (*count > 0) update.ticksLeft = count;
    const Milliseconds interval = std::max(toMilliseconds(*seconds * 1000), kShortestInterval);
    // The reference to the entry holds because std::map does not move its elements, and erasing
    // one cancels its timer.
    update.timer = m.timers.every(interval, book_, [this, &update, failures = 0]() mutable {
        Timer timer = update.timer;
        const std::size_t errors = m.sandbox.errorCount();
        tick(update);
        // Failures add up over the update's whole life; a good tick between them does not reset
        // the count.
        if (m.sandbox.errorCount() > errors && ++failures == kMostFailedTicks) timer.cancel();
    });
}

void UpdateTimers::tick(Update& update) {
    // A script may end the update, so nothing of it is touched once one has run.
    const SharedButton button = update.button;
    Timer timer = update.timer;
    // The last tick still does its work after the cancel, so a count of 3 gives three ticks.
    if (update.ticksLeft && --*update.ticksLeft <= 0) timer.cancel();

    const Answer& answer = button->answer();
    const bool visited = m.conditions.calculateNeedForAnswer(answer);
    // A failed condition ends the update for good; it does not pause it.
    if (!m.conditions.calculateNeedVarForAnswer(answer) || !visited) return timer.cancel();

    m.operators.calculateVars(answer);
    button->setCaption(liveCaption(m, *button));
    redrawIfAnswersChanged();
    m.progress.saveVariables();
}

void UpdateTimers::redrawIfAnswersChanged() {
    const std::shared_ptr<AnswerDraw> draw = draw_;
    if (!m.pipeline.canMakeNewArray || draw->ended()) return;

    std::vector<bool> newCurrentConditions;
    for (const AnswerListEntry& entry : draw->list.entries) {
        newCurrentConditions.push_back(m.conditions.checkAllConditions(entry.answer));
    }
    if (newCurrentConditions == draw->currentConditions) return;
    // Cleared before the call, so that no further tick asks for a redraw while this one is under
    // way.
    m.pipeline.canMakeNewArray = false;
    m.pipeline.showPageNew(AskedBy::Book,
                           {.id = m.book.currentPage, .zr_transition = Arrival::Instant, .noCalc = true});
}

}  // namespace moon
