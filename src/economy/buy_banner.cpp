/*
 * Covers the screen with an offer to buy the open book for runes. `animateBuyBanner` lets the
 * overlays postpone it, then opens a group on the top layer, blocks the back key, and starts the
 * countdown and the slides. The timers and the tap that closes the banner share one counter, and
 * the key is released through that tap alone. An instant banner has no logo, can be closed at once
 * and slides in without delay.
 */
#include "economy/buy_banner.h"

#include <memory>

#include "core/core.h"
#include "core/main.h"
#include "economy/levels.h"
#include "economy/notices.h"
#include "engine/open_book.h"
#include "online/catalogue/catalogue.h"
#include "online/server/catalogue_data.h"

namespace moon {
namespace {

constexpr Size kPanel{643, 1005};
constexpr double kShowcaseSlot = 0.35;

constexpr Milliseconds kFadeTime = 300ms;
constexpr Milliseconds kIntroDelay = 1600ms;
constexpr Milliseconds kLogoTime = 2200ms;
constexpr Milliseconds kSlideTime = 2400ms;
constexpr Milliseconds kInstantSlideTime = 500ms;
constexpr int kCountdown = 15;

/// Whatever is still being drawn on the banner's layer must not get in front of it.
constexpr Milliseconds kKeepInFrontPeriod = 30ms;
constexpr Milliseconds kKeepInFrontTime = 3s;

// Builds a catalogue entry for a book that need not be in the catalogue. Name and cover come from
// the open book; the id, the votes and the length are constants.
CatalogueEntry showcaseEntry(Main& m) {
    const std::string key = m.book.key(book_key::cover);
    // The vault is asked first, and the plain storage only when the vault has nothing under the
    // key.
    auto cover = m.storage.loadDataFromVault(key);
    if (!cover) cover = m.storage.loadData(key);
    // Drawing the banner thus also replaces the cover kept in the profile.
    m.profile.cover.set(cover.value_or(""));
    return {.id = 10,
            .name = m.book.name,
            .state = BookState::Published,
            .likes = 12897,
            .dislikes = 0,
            .len = 250850,
            .cover = cover == "" ? std::nullopt : cover,
            .curentBookAuthorId = "1",
            .first_page = m.lua.record({{"id", kFirstPage}, {"text", ""}, {"answers", m.lua.newTable()}})};
}

void drawShowcaseTile(Main& m, const Group& panel) {
    const Group tile = Group::create(panel, {.y = -0.35 * kPanel.height});
    m.catalogue.drawLoneTile(tile, kShowcaseSlot, showcaseEntry(m));
    // A tile 500 wide is scaled by 0.4 * 643 / 500 = 0.5144 and ends up 257.2 wide. The check
    // avoids dividing by the zero width of a tile in which nothing was drawn.
    if (tile.width() > 0) tile.setScale(0.4 * kPanel.width / tile.width());
    // The tile is only for show.
    Rect::create(
        panel,
        {.width = kPanel.width, .height = kPanel.height / 2, .anchor = anchor::kBottom, .fill = kTransparent})
        .swallowInput();
}

void drawPriceButton(Main& m, const Group& panel) {
    const Group button = Group::create(panel, {.y = 0.83 * kPanel.height / 2});
    const Rect plate = Rect::create(button, {.width = 0.9 * kPanel.width,
                                             .height = 0.075 * kPanel.height,
                                             .fill = Gradient{{0.85, 0, 0}, {0.65, 0, 0}, Direction::Right}});
    const Text price = Text::create(
        button, {.text = m.Rus("Купить за ") + std::to_string(howMatchCostThisBook()) + m.Rus(" Древних Рун"),
                 .fontSize = 50});
    // Fits the caption to nine tenths of the plate, 520.83 units, however long the price or the
    // translation is.
    price.setScale(0.9 * plate.width() / price.width());
    // The price is worked out again on the tap, so the purchase uses the price of that moment and
    // not the one in the caption.
    button.onTap([&m] { m.levels.buySomethingForRunes(m.book.name, howMatchCostThisBook()); });
}

Group drawShowcase(Main& m, const Group& banner) {
    // Starts below the visible part of the screen, from where `animateBuyBanner` slides it to the
    // centre.
    const Group panel = Group::create(banner, {.y = 1.5 * m.screen.sh});
    Rect::create(panel, {.width = kPanel.width,
                         .height = kPanel.height,
                         .fill = Gradient{Color::grey(0.8), Color::grey(0.6), Direction::Right}});
    drawShowcaseTile(m, panel);
    Text::create(panel, {.text = m.Rus("Добавьте этот квест в вашу коллекцию"),
                         .y = -0.4 * kPanel.height,
                         .width = 0.85 * kPanel.width,
                         .fontSize = 45,
                         .align = Align::Center,
                         .color = kBlack});
    Text::create(panel, {.text = m.Rus("Добавьте квест в вашу коллекцию\nИграйте в квест даже без "
                                       "Интернета\nПоддержите автора квеста рунами"),
                         .y = 0.2 * kPanel.height,
                         .width = 0.85 * kPanel.width,
                         .fontSize = 40,
                         .align = Align::Center,
                         .color = kBlack});
    drawPriceButton(m, panel);
    // Everything inside is laid out in the units of `kPanel`. This one scale makes the panel 90
    // `swx` high and, by its proportions, about 57.6 `swx` wide.
    panel.setScale(90 * m.screen.swx / kPanel.height);
    return panel;
}

void drawLogo(Main& m, const Group& banner) {
    const Image logo = m.zr_interface.newImage(banner, "banner-logo.png", {.width = 90 * m.screen.swx});
    // Sets off together with the slides, after the same delay, and is done 200 ms before them.
    m.transitions.to(logo, {.time = kLogoTime,
                            .delay = kIntroDelay,
                            .y = -m.screen.sh,
                            .easing = Easing::InOutQuad,
                            .onComplete = [banner] { banner.toFront(); }});
}

/// Counts down at the top of the banner, and then lets a tap on `background` close it.
void closeAfterCountdown(Main& m, const Group& banner, const Node& background, int seconds) {
    const auto caption = [&m](int left) { return m.Rus("Можно закрыть через: ") + std::to_string(left); };
    // The banner's origin is the centre of the screen, so subtracting `centerY` measures from the
    // top edge.
    const Text countdown = Text::create(banner, {.text = caption(kCountdown),
                                                 .y = 3 * m.screen.shx - m.screen.centerY,
                                                 .fontSize = 1.15 * m.screen.defaultFontSize});
    // Shared, because the timers and the tap handler go on using it after this function has
    // returned.
    const auto counter = std::make_shared<int>(seconds);
    for (int tick = 1; tick <= kCountdown; ++tick) {
        m.timers.after(Seconds(tick), banner, [&m, countdown, counter, caption] {
            // From 14, the first tick shows 14 and leaves 13. The fourteenth takes the counter
            // from 1 to 0, and the invitation to close appears.
            const int shown = (*counter)--;
            countdown.setText(*counter < 1 ? m.Rus("Нажмите здесь, чтобы закрыть") : caption(shown));
        });
    }
    background.onTap([&m, banner, counter, closing = false]() mutable {
        // An early tap returns before `closing` is set, so it does not use up the tap that closes.
        // After that one, further taps do nothing, and the key is unblocked only once.
        if (*counter > 1 || std::exchange(closing, true)) return;
        m.notices.overlays.dismiss(banner, [&m] { m.back.unblock(); });
    });
}

}  // namespace

void animateBuyBanner(Main& m, const BannerOptions& options) {
    Overlays& overlays = m.notices.overlays;
    // A postponed banner starts over later with its own copy of `options`. Nothing has been drawn
    // or blocked by then, so nothing needs undoing.
    if (overlays.postpone([&m, options] { animateBuyBanner(m, options); })) return;

    const ScreenMetrics& screen = m.screen;
    const Group banner =
        overlays.begin(m.zr_interface.layer(InterfaceKit::kTopLayer), {screen.centerX, screen.centerY});
    m.back.block();
    const Timer keepInFront = m.timers.every(kKeepInFrontPeriod, banner, [banner] { banner.toFront(); });
    // The lambda keeps its own handle to the repeating timer and is mutable so that it can cancel
    // it, after about 100 rounds.
    m.timers.after(kKeepInFrontTime, banner, [keepInFront = keepInFront]() mutable { keepInFront.cancel(); });

    // In landscape the picture is narrower than the screen.
    const Rect background = overlays.cover(banner, kBlack);
    // The picture is 1.2 screens high, so it covers the full height at both ends of its slide: at
    // 0.1 its top edge is at -0.5, and at -0.1 its bottom edge is at 0.5.
    const Image picture = m.zr_interface.newImage(
        banner, "bg5.jpg", {.y = 0.1 * screen.sh, .width = 1.4 * screen.sw, .height = 1.2 * screen.sh});
    for (const Node& node : {Node(background), Node(picture)})
        m.transitions.from(node, {.time = kFadeTime, .alpha = 0});

    // The caption shows 15 until the first tick a second later, so the counter starts at 14.
    closeAfterCountdown(m, banner, background, options.instant ? 0 : kCountdown - 1);
    if (!options.instant) drawLogo(m, banner);

    // Captures by reference, so it may be called only while this function runs; the completion
    // callback has its own copy of `banner`.
    const auto slide = [&](const Node& node, double y) {
        m.transitions.to(node, {.time = options.instant ? kInstantSlideTime : kSlideTime,
                                .delay = options.instant ? 0ms : kIntroDelay,
                                .y = y,
                                .easing = Easing::InOutQuad,
                                .onComplete = [banner] { banner.toFront(); }});
    };
    slide(picture, -0.1 * screen.sh);
    slide(drawShowcase(m, banner), 0);
}

}  // namespace moon
