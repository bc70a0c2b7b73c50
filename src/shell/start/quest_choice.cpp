/*
 * Lets a new reader pick a first book from the offers in the settings. `createQuestChoiceScreen`
 * opens the window, and `drawChoice` fills it with a title, the framed offers and, below them, a
 * play button or a hint. A tap on an offer stores its id in `chosen_` and draws everything again,
 * so the frames and the button follow from that one value. The play button passes the choice on to
 * the start-up code and closes the window with `done`.
 */
#include "core/book_keys.h"
#include "core/core.h"
#include "core/main.h"
#include "core/ui/input_effects.h"
#include "engine/downloads.h"
#include "shell/start/start_screens.h"

// The first-quest screen of `StartScreens`.
namespace moon {
namespace {

constexpr Gradient kGold{{0.9, 0.65, 0}, {1, 1, 0.75}, Direction::Right};
constexpr double kFrameWidth = 7;

}  // namespace

void StartScreens::createQuestChoiceScreen(Callback done) {
    choiceScreen_.open([this, done = std::move(done)](const Group& content) { drawChoice(content, done); });
}

// Clears `content` first, since each tap calls it again on the same group and the old column would
// otherwise stay under the new one.
void StartScreens::drawChoice(const Group& content, const Callback& done) {
    const ScreenMetrics& screen = m.screen;
    content.removeChildren();
    const auto column = ScrollView::create(content, {.x = screen.centerX,
                                                     .y = screen.centerY,
                                                     .width = screen.sw,
                                                     .height = screen.sh,
                                                     .scrollBar = false});
    // The top edge of the next block in the column. Each block adds its own height, so offers of
    // different heights do not overlap.
    double top = 5 * screen.shx;
    const auto addText = [&](std::string text, double y, Anchor anchor, double fontShare) {
        return Text::create(column, {.text = std::move(text),
                                     .x = screen.sw / 2,
                                     .y = y,
                                     .width = 0.8 * screen.sw,
                                     .anchor = anchor,
                                     .fontSize = fontShare * screen.defaultFontSize,
                                     .align = Align::Center});
    };
    top += addText(m.Rus("Выберите ваш первый квест:"), top, anchor::kTop, 1).height() + 4 * screen.shx;

    for (const FirstQuestOffer& offer : m.settings.firstQuestOffers) {
        const Group group = drawOffer(column, offer);
        // The frame reaches past the cover, so the group's left edge lies left of its origin, and
        // the shift makes up for that. With `sw` 400, a width of 300 and a left edge of -10, x
        // becomes 60 and the frame spans 50 to 350.
        group.setPosition((screen.sw - group.width()) / 2 - group.childrenBounds().left, top);
        top += group.height();
        // The listener outlives this call, so it keeps its own copies of the group, the callback
        // and the id, not the references.
        group.onTap([this, content, done, id = offer.id] {
            chosen_ = id;
            drawChoice(content, done);
        });
    }

    const double height = 0.075 * screen.sh;
    // The centre of the button, whose top edge lies `2 * shx` below the offers. The hint uses the
    // same centre, so the note underneath stays in place when the button replaces it.
    const double middle = top + 2 * screen.shx + height / 2;
    const auto play = [this, done] {
        // This and the flag are set before the window closes, because `done` leads to
        // `Startup::routeFirstLaunch`, which reads both.
        m.run.DEFAULT_BOOK_FOR_QUESTS = chosen_;
        defaultBookChosen = true;
        choiceScreen_.close(done);
    };
    if (chosen_) {
        m.zr_interface.drawButton(column, {.text = m.Rus("Играть"),
                                           .x = screen.sw / 2,
                                           .y = middle,
                                           .width = 0.8 * screen.sw,
                                           .height = height,
                                           .gradient = kGold,
                                           .textColor = kBlack,
                                           .shadow = true,
                                           .listener = play});
    } else {
        addText(m.Rus("Выберите квест касанием."), middle, anchor::kCenter, 1);
    }
    addText(
        m.Rus("После знакомства с первым квестом вы можете играть в любые из тысяч квестов разных авторов."),
        middle + height / 2 + 2 * screen.shx, anchor::kTop, 0.95);
    addScrollAreaListener(column);
}

/// Its origin is the top left corner of the cover.
Group StartScreens::drawOffer(const Group& parent, const FirstQuestOffer& offer) const {
    const ScreenMetrics& screen = m.screen;
    const Group group = Group::create(parent);
    const auto link = m.storage.loadDataFromVault(storyNameOf(offer.id) + book_key::cover);
    if (const auto cover = m.downloads.fileOf(link.value_or(""), Directory::Documents)) {
        Image::create(group, *cover, {.width = screen.sw / 3, .anchor = anchor::kTopLeft});
    }
    Text::create(group, {.text = m.Rus(offer.description),
                         .x = group.width() + 5 * screen.swx,
                         .width = 0.55 * screen.sw,
                         .anchor = anchor::kTopLeft,
                         .fontSize = 0.7 * screen.defaultFontSize});

    // The frame is a gold plate under a black one. Unseen, it still takes the room and the taps.
    const Bounds inner = group.childrenBounds();
    const auto addPlate = [&](double margin, Fill fill) {
        Rect::create(group, {.x = inner.center().x,
                             .y = inner.center().y,
                             .width = inner.width() + 2 * margin,
                             .height = inner.height() + 2 * margin,
                             .fill = std::move(fill)})
            .toBack();
    };
    // Each plate goes to the back, so the one added last lies lowest. With `swx` at 10 the margins
    // are 6.5 and 13.5, which leaves a band 7 wide around the black plate. The outer plate has the
    // same size whether chosen or not, so a tap does not move the offers.
    addPlate(screen.swx - kFrameWidth / 2, kBlack);
    addPlate(screen.swx + kFrameWidth / 2, chosen_ == offer.id ? Fill(kGold) : Fill(kBlack));
    return group;
}

}  // namespace moon
