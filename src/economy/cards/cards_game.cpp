/*
 * Joins two sources: the list of card definitions, filled from the shipped table, and the
 * profile's record of which cards are owned. Look-ups of what the reader has or lacks need both,
 * so an owned entry without a definition is passed over. A grant goes through one path that marks
 * the card in the profile, presents it through the overlays and then saves.
 */
#include "economy/cards/cards_game.h"

#include <algorithm>

#include "core/core.h"
#include "core/main.h"
#include "economy/notices.h"
#include "script/json.h"

namespace moon {
namespace {

constexpr std::string_view kCardTable = "cards/cards.json";
constexpr Milliseconds kNewCardStay = 2750ms;

// Numbers other than 1 to 3 give nothing, and addCard then drops the record; this keeps the nature
// within the table that drawing indexes.
std::optional<Nature> toNature(const Value& value) {
    for (const Nature nature : {Nature::Scissors, Nature::Rock, Nature::Paper}) {
        if (value == Value(static_cast<int>(nature))) return nature;
    }
    return std::nullopt;
}

}  // namespace

CardsGame::CardsGame(Main& m) : m(m) {
    const std::string table = m.storage.loadDataFromResource(kCardTable).value_or("");
    for (const Value& definition : json::decode2(m.lua, table).asTable()) addCard(definition);
}

void CardsGame::addCard(const Value& definition) {
    const auto book = toBookId(definition["bookId"]);
    const auto generation = definition["generation"].asInt();
    const auto nature = toNature(definition["nature"]);
    const auto name = definition["name"].asText();
    if (book && generation && nature && name)
        cardsList_.push_back({*book, *generation, *nature, m.Rus(*name)});
}

// Searches from the back, so a definition added later wins over an earlier one with the same book
// and generation.
std::optional<Card> CardsGame::getCard(BookId book, int generation) const {
    const auto found = std::find_if(cardsList_.rbegin(), cardsList_.rend(), [&](const Card& card) {
        return card.bookId == book && card.generation == generation;
    });
    return found == cardsList_.rend() ? std::nullopt : std::optional(*found);
}

Table CardsGame::ownedEntry(BookId book, int generation) const {
    const Table ofBook = m.profile.cards().ensureTable(std::to_string(book));
    // Generations with gaps between them come back from a file under text keys.
    return ofBook[generation].orElse(ofBook[std::to_string(generation)]).asTable();
}

// The entry alone is not enough: at level 0 the card still counts as unearned.
bool CardsGame::checkCard(BookId book, int generation) const {
    return ownedEntry(book, generation)["level"].toNumber() >= 1.0;
}

// If a book has all three cards and only generation 2 is owned, the result is 1 and 3.
std::vector<int> CardsGame::leftCardsOfBook(BookId book) const {
    std::vector<int> left;
    for (int generation = 1; generation <= Card::kGenerations; ++generation) {
        if (getCard(book, generation) && !checkCard(book, generation)) left.push_back(generation);
    }
    return left;
}

std::vector<Card> CardsGame::getMyCardsData() const {
    std::vector<Card> owned;
    for (const TableEntry& entry : m.profile.cards().entries()) {
        const auto book = toBookId(entry.key);
        // A profile key that is no book id skips the loop altogether.
        for (int generation = 1; book && generation <= Card::kGenerations; ++generation) {
            const auto card = getCard(*book, generation);
            if (card && checkCard(*book, generation)) owned.push_back(*card);
        }
    }
    return owned;
}

void CardsGame::checkCardAndGiveToPlayer(BookId book, int generation) {
    if (checkCard(book, generation)) return;
    if (const auto card = getCard(book, generation)) addCardToPlayer(*card);
}

void CardsGame::addCardToPlayer(const Card& card) {
    // An entry that exists is updated where it was found, even under a text key, so that no second
    // one appears under the number.
    Table entry = ownedEntry(card.bookId, card.generation);
    if (!entry)
        entry = m.profile.cards().ensureTable(std::to_string(card.bookId)).ensureTable(card.generation);
    entry.set("level", 1);
    animateNewCard(card);
    m.profile.updateProfile();
}

Group CardsGame::drawCard(const Group& parent, BookId book, int generation) const {
    const auto card = getCard(book, generation);
    return card && checkCard(book, generation) ? drawMetaCard(m, parent, *card) : Group();
}

void CardsGame::animateNewCard(const Card& card) {
    if (m.edition.SINGLE_BOOK_MODE) return;
    // Holds its own copy of the card, because the overlay may have to wait and draws only when its
    // turn comes.
    const auto drawLarge = [this, card](const Group& parent) {
        Group large = drawMetaCard(m, parent, card);
        // The card starts 1.5 screen widths wide and 2 high; the landing factor of 0.45 in
        // Overlays brings it to 0.675 by 0.9 of the screen width.
        large.setScale(1.5 * m.screen.sw / Card::kSize.width, 2 * m.screen.sw / Card::kSize.height);
        return large;
    };
    m.notices.overlays.present({.lines = {{m.Rus("Вы получили карту:"), 0.15}, {card.name, 0.85}},
                                .draw = drawLarge,
                                .stay = kNewCardStay});
}

}  // namespace moon
