#pragma once

#include <optional>
#include <vector>

#include "economy/cards/card.h"
#include "script/value.h"

namespace moon {

/// The collectible cards: the shipped table of all of them, and those that the reader has earned,
/// which the profile keeps. Nothing takes a card away.
class CardsGame {
public:
    /// Registers the shipped table.
    explicit CardsGame(Main& m);

    /// Registers a record of `bookId`, `generation`, `nature` and a Russian `name`, unless it lacks
    /// one of them. The latest card of a book and generation is the one that counts.
    void addCard(const Value& definition);
    const std::vector<Card>& cardsList() const { return cardsList_; }
    std::optional<Card> getCard(BookId book, int generation) const;

    /// Whether the reader owns the card.
    bool checkCard(BookId book, int generation) const;
    /// The generations that the reader has yet to earn; none for a book without cards.
    std::vector<int> leftCardsOfBook(BookId book) const;
    /// The reader's cards, by book and generation.
    std::vector<Card> getMyCardsData() const;

    /// Grants the card, shows it and saves the profile, unless it is owned or there is no such card.
    void checkCardAndGiveToPlayer(BookId book, int generation);

    /// A group of `Card::kSize` about its origin; a gone handle when the reader does not own the card.
    Group drawCard(const Group& parent, BookId book, int generation) const;

    // There is no card battle yet.
    void initBattle() {}
    void drawAllCards() {}
    void drawBattle() {}
    void initLevel() {}
    void initAllLevels() {}

private:
    Table ownedEntry(BookId book, int generation) const;
    void addCardToPlayer(const Card& card);
    void animateNewCard(const Card& card);

    Main& m;
    std::vector<Card> cardsList_;
};

}  // namespace moon
