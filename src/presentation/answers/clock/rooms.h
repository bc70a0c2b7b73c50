#pragma once

#include <optional>
#include <string>

#include "presentation/answers/answer_button.h"

// A room offers its answer once in every period, with the same dice for all readers of the book.
namespace moon {

struct Engine;
struct Main;

/// Records the present window in a listed answer, and makes it a note when the reader has been in.
void openRoom(Engine& engine, const Answer& answer);

/// Remembers that the reader has entered the answer's window. Does nothing for any other answer.
void takeRoom(Engine& engine, const Answer& answer);

/// The room's number and the time until its window closes; nothing for a button that is no room.
std::optional<std::string> roomCaption(Main& m, const AnswerButton& button);

/// Keeps a room's caption current, and shows the page again when its window closes.
void startRoomCountdown(Main& m, const SharedButton& button);

}  // namespace moon
