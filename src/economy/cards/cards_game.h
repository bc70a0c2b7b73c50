#pragma once

#include "core/book_id.h"
#include "platform/scene/group.h"
#include "script/value.h"

namespace moon {

struct Main;

/// The collectible cards.
class CardsGame {
public:
    explicit CardsGame(Main& m);

    void checkCardAndGiveToPlayer(BookId book, int generation);
    /// The reader's cards, in the form of a catalogue's answer.
    Table getMyCardsData();
    /// A gone handle when the reader does not own the card.
    Group drawCard(const Group& parent, BookId book, int generation);

private:
    Main& m;
};

}  // namespace moon
