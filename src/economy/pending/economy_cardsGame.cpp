// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "economy/cards/cards_game.h"

namespace moon {

// Hands back a default Table and a default Group, and gives the player no card, whatever book or
// generation is asked for.
CardsGame::CardsGame(Main& m) : m(m) {}
void CardsGame::checkCardAndGiveToPlayer(BookId book, int generation) {}
Table CardsGame::getMyCardsData() {
    return {};
}
Group CardsGame::drawCard(const Group& parent, BookId book, int generation) {
    return {};
}

}  // namespace moon
