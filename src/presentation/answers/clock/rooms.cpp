/*
 * Ties an answer to a time window and shows a numbered caption with the time left in it. openRoom
 * writes the window into the answer, and the other functions read it back from there, so they do
 * nothing for an answer it has not been recorded in. The seed of the window identifies it in the
 * profile's history, where takeRoom adds it and openRoom looks it up.
 */
#include "presentation/answers/clock/rooms.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/engine.h"
#include "presentation/answers/clock/countdown.h"
#include "presentation/answers/clock/page_countdown.h"

namespace moon {
namespace {

constexpr int kRoomsRemembered = 10;
constexpr int kHighestRoomNumber = 999;
constexpr std::string_view kCoopHistoryKey = "coopHistory";

// A history entry is {book id, seed}, counted from 1. Both must match, so an equal seed in another
// book does not count.
bool wasTaken(const Engine& engine, const RoomWindow& room) {
    for (const Value& taken : engine.core.profile.coopHistory()) {
        if (toBookId(taken[1]) == engine.book.bookId() && taken[2] == Value(room.seed)) return true;
    }
    return false;
}

// Seeding first makes the number depend on the window alone: the same seed gives the same number
// from 1 to 999 at every call. The generator stays seeded for whoever draws next.
int drawRoomNumber(Random& random, const RoomWindow& room) {
    random.seed(room.seed);
    return random.between(1, kHighestRoomNumber);
}

std::optional<RoomWindow> roomOf(const Main& m, const AnswerButton& button) {
    return m.book.canEdit ? std::nullopt : RoomWindow::recordedIn(button.answer());
}

std::string captionOf(Main& m, const AnswerButton& button, const RoomWindow& room, int number) {
    const std::string label =
        button.entry().isComment() ? m.Rus("Откроется через: ") : m.Rus("До закрытия осталось: ");
    return button.real_text + " " + std::to_string(number) + ". " + label +
           getTimeToRoom(room, m.clock.sinceEpoch());
}

}  // namespace

void openRoom(Engine& engine, const Answer& answer) {
    const auto room = RoomWindow::at(answer, engine.core.platform.clock.sinceEpoch());
    if (!room) return;
    room->recordIn(answer);
    if (wasTaken(engine, *room)) answer.set(field::comment, true);
}

void takeRoom(Engine& engine, const Answer& answer) {
    const auto room = RoomWindow::recordedIn(answer);
    if (!room) return;
    Core& core = engine.core;
    const Table taken = core.profile.coopHistory();
    // The oldest entry makes way before the new one is added, so the list stays at ten. A window
    // pushed out no longer counts as entered.
    if (taken.size() >= kRoomsRemembered) taken.remove(1);
    taken.append(core.lua.list({engine.book.bookId().value_or(0), room->seed}));
    core.storage.saveJson(kCoopHistoryKey, taken);
    core.profile.updateProfile();
}

std::optional<std::string> roomCaption(Main& m, const AnswerButton& button) {
    const auto room = roomOf(m, button);
    if (!room) return std::nullopt;
    return captionOf(m, button, *room, drawRoomNumber(m.random, *room));
}

void startRoomCountdown(Main& m, const SharedButton& button) {
    const auto room = roomOf(m, *button);
    if (!room) return;
    // The number is drawn once, when the countdown starts, so the ticks do not reseed the shared
    // generator.
    countDown(m, *button->draw, [&m, button, room = *room, number = drawRoomNumber(m.random, *room)] {
        button->setCaption(captionOf(m, *button, room, number));
        return secondsLeft(room, m.clock.sinceEpoch()) == 0;
    });
}

}  // namespace moon
