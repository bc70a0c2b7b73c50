#pragma once

#include <string>

#include "core/book_id.h"
#include "platform/scene/group.h"

namespace moon {

struct Main;

/// The numbers are those of the card table.
enum class Nature { Scissors = 1, Rock = 2, Paper = 3 };

/// A character of a book. A book that has cards has one of each generation.
struct Card {
    static constexpr int kGenerations = 3;
    /// Of the drawn card, before any scaling.
    static constexpr Size kSize{350, 450};

    /// The bundle picture.
    std::string cover() const;

    BookId bookId = 0;
    /// From 1; also the card's attack.
    int generation = 1;
    Nature nature = Nature::Scissors;
    /// Translated.
    std::string name;
};

/// Draws the card about the origin of a new group. A tap flips it between its picture and its values.
Group drawMetaCard(Main& m, const Group& parent, const Card& card);

}  // namespace moon
