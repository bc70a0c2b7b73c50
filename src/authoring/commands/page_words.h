#pragma once

#include "authoring/commands/call.h"

// What the words that edit a page's list of answers, or the whole book, do.
namespace moon::command {

void moveUp(Call& call);
void moveDown(Call& call);
void moveTo(Call& call);
void duplicate(Call& call);
void copyThis(Call& call);
void pasteHere(Call& call);

void copyText(Call& call);
void copyAnswers(Call& call);
void copyImages(Call& call);
void copyAll(Call& call);
void clearImages(Call& call);
void clearPage(Call& call);

void ultraCopy(Call& call);

/// Keeps the caption of a spacer. It is a command only as the whole text.
void keepEmpty(Call& call);

/// Appends copies of the source's answers, and its text.
void appendPage(const Page& source, const Page& target);

/// Whether the first page of these pages lets anyone copy from them.
bool allowsCopying(const Pages& pages);

}  // namespace moon::command
