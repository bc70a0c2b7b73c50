#pragma once

#include "authoring/commands/call.h"

// What the words that write fields of the edited answer do.
namespace moon::command {

// Each of these writes the field of its row.
void storeNumber(Call& call);
void storeList(Call& call);
void storeTextList(Call& call);
void storePicture(Call& call);
void storeColor(Call& call);
void storeScript(Call& call);
void flip(Call& call);
/// For a kind of answer that stays on its page.
void flipAndStay(Call& call);
/// A history condition whose flag the row names.
void needAndFlip(Call& call);

// The route.
void leadTo(Call& call);
void leadHere(Call& call);
void leadBack(Call& call);
void leadBackAndForget(Call& call);
void leadToBook(Call& call);
void leadByVariable(Call& call);
void include(Call& call);
void link(Call& call);

void need(Call& call);
void forget(Call& call);
void addToHistory(Call& call);
void paidAnswer(Call& call);
void authorsAd(Call& call);
void timer(Call& call);
void room(Call& call);
void initSounds(Call& call);
void input(Call& call);
void updateModule(Call& call);

}  // namespace moon::command
