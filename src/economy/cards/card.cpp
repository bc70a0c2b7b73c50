/*
 * Draws a collectible card as two faces in one group, the picture side and a hidden text of its
 * values, and turns it over on a tap. drawMetaCard builds both faces before it wires the tap. The
 * flip merely toggles the visibility of each face, so one of them has to start hidden. Whatever
 * the faces tell about a nature comes from a single table.
 */
#include "economy/cards/card.h"

#include "core/main.h"
#include "core/translator.h"
#include "core/ui/interface_kit.h"
#include "platform/scene/transitions.h"

namespace moon {
namespace {

constexpr Size kArtSize{300, 400};
// With each square centred on its point, it reaches 125 + 37.5 = 162.5 sideways and 175 + 37.5 =
// 212.5 down: past the art's half-size of 150 by 200, but within the card's 175 by 225.
constexpr Point kRightCorner{125, 175};
constexpr Point kLeftCorner{-125, 175};
constexpr double kCornerSide = 75;
constexpr double kNatureSide = 60;
constexpr double kCaptionFontSize = 32;
constexpr double kValuesFontSize = 24;
constexpr Color kCaptionGround = kBlack.withAlpha(0.5);

constexpr Milliseconds kHalfFlipTime = 150ms;
constexpr double kEdgeOnScale = 0.000001;

struct NatureRow {
    std::string_view name;
    std::string_view picture;
    Nature beats;
    Nature beatenBy;
};

// The rows follow the numbers of Nature, which start at 1: Rock = 2 is read from index 1.
// Reordering either one alone would mix up the natures.
constexpr NatureRow kNatures[] = {
    {"Ножницы", "scissors.png", Nature::Paper, Nature::Rock},
    {"Камень", "rock.png", Nature::Scissors, Nature::Paper},
    {"Бумага", "paper.png", Nature::Rock, Nature::Scissors},
};

const NatureRow& rowOf(Nature nature) {
    return kNatures[static_cast<int>(nature) - 1];
}

Group drawFront(Main& m, const Group& parent, const Card& card) {
    Group front = Group::create(parent);
    m.zr_interface.newImage(front, card.cover(), {.width = kArtSize.width, .height = kArtSize.height});
    for (const auto [x, y] : {kLeftCorner, kRightCorner}) {
        Rect::create(front,
                     {.x = x, .y = y, .width = kCornerSide, .height = kCornerSide, .fill = kCaptionGround});
    }
    m.zr_interface.newImage(
        front, rowOf(card.nature).picture,
        {.x = kLeftCorner.x, .y = kLeftCorner.y, .width = kNatureSide, .height = kNatureSide});
    Text::create(front, {.text = std::to_string(card.generation),
                         .x = kRightCorner.x,
                         .y = kRightCorner.y,
                         .fontSize = kCaptionFontSize});

    // The name comes before its ground because the strip takes its height from the laid-out text;
    // the name must then be raised above the strip.
    const Text name = Text::create(front, {.text = card.name,
                                           .y = -kArtSize.height / 2,
                                           .width = kArtSize.width,
                                           .anchor = anchor::kTop,
                                           .fontSize = kCaptionFontSize,
                                           .align = Align::Center});
    Rect::create(front, {.y = name.y(),
                         .width = name.width(),
                         .height = name.height(),
                         .anchor = anchor::kTop,
                         .fill = kCaptionGround});
    name.toFront();
    return front;
}

// A Rock card of generation 2 reads as attack 2, +2 against scissors and -2 against paper.
std::string valuesOf(Translator& Rus, const Card& card) {
    const NatureRow& nature = rowOf(card.nature);
    const auto against = [&](std::string_view bonus, Nature other) {
        return "\n(" + std::string(bonus) + Rus(" атаки против ") + Rus(rowOf(other).name) + ")";
    };
    return Rus("Атака: ") + std::to_string(card.generation) + "\n\n" + Rus("Стихия: ") + Rus(nature.name) +
           against("+2", nature.beats) + against("-2", nature.beatenBy);
}

void flipOnTap(Transitions& transitions, const Group& card, const Node& front, const Node& back) {
    const auto turnOver = [front, back] {
        front.setVisible(!front.visible());
        back.setVisible(!back.visible());
    };
    card.onTap([&transitions, card, turnOver, unfolding = Transition()]() mutable {
        // The second half ends last, so watching it covers the whole flip. A tap in mid-flip would
        // take the squeezed width for the resting one, and the card would stay narrow.
        if (unfolding.pending()) return;
        // Read at the tap and not when the card is drawn, since callers may scale the finished
        // group.
        const double xScale = card.xScale();
        transitions.to(card, {.time = kHalfFlipTime, .xScale = kEdgeOnScale, .onComplete = turnOver});
        unfolding = transitions.to(card, {.time = kHalfFlipTime, .delay = kHalfFlipTime, .xScale = xScale});
    });
}

}  // namespace

// Book 12 with generation 3 gives "cards/12_3.jpg".
std::string Card::cover() const {
    return "cards/" + std::to_string(bookId) + "_" + std::to_string(generation) + ".jpg";
}

Group drawMetaCard(Main& m, const Group& parent, const Card& card) {
    Group group = Group::create(parent);
    Rect::create(group, {.width = Card::kSize.width, .height = Card::kSize.height, .fill = kBlack});
    const Group front = drawFront(m, group, card);
    const Text back = Text::create(group, {.text = valuesOf(m.Rus, card),
                                           .width = kArtSize.width,
                                           .height = kArtSize.height,
                                           .fontSize = kValuesFontSize});
    back.setVisible(false);
    flipOnTap(m.transitions, group, front, back);
    return group;
}

}  // namespace moon
