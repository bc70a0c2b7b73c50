/*
 * Draws one row of a side menu as a group centred on its background, and reports in RowView how
 * far it reaches above and below. drawRow measures the caption first and sizes the background by
 * it, then adds the pictures, the second line and the dividing line. Pictures given as links
 * arrive later, into holder groups made while the row is drawn. drawPromo starts from an inactive
 * row and hangs the tiles listed in promo.json below it.
 */
#include "shell/menus/drawer/row_view.h"

#include <algorithm>

#include "core/main.h"
#include "core/storage.h"
#include "core/ui/interface_kit.h"
#include "engine/downloads.h"
#include "engine/open_book.h"
#include "online/catalogue/catalogue.h"
#include "online/catalogue/quick_books.h"
#include "online/server/catalogue_data.h"
#include "platform/display.h"

namespace moon {
namespace {

// Shares of the row's width.
constexpr double kCaptionWidth = 0.8;
constexpr double kMargin = 0.035;
/// A share of the background's height.
constexpr double kIconSize = 0.8;

constexpr Color kIconTint = kBlack.withAlpha(0.5);
constexpr Color kLineColor = Color::grey(0.6);
constexpr Stroke kBorder{1, Color::grey(0.5)};

/// The place along a shelf that leaves a lone tile in the middle of the row.
constexpr double kPromoSlot = 0.6;
/// In row heights.
constexpr double kPromoPitch = 4.35;

enum class PictureKind { Bg, Img, Icon };

// The origin is the row's centre, so text starts at -0.465 of the width. On a row 300 wide it runs
// from -139.5 to 100.5 at most, which leaves the right end to the icon.
Text drawLine(const Group& parent, double rowWidth, TextOptions options) {
    options.x = (kMargin - 0.5) * rowWidth;
    options.width = kCaptionWidth * rowWidth;
    options.anchor = anchor::kLeft;
    return Text::create(parent, options);
}

// A row with a `bg_img` gets the grey gradient even when it has a `fill`; that is what shows until
// the picture arrives, or if it never does.
Fill backgroundFill(const DrawerGeometry& geometry, const MenuRow& row) {
    if (row.bg_img.empty() && row.fill) return *row.fill;
    if (row.bg_img.empty() && row.bg_color) return *row.bg_color;
    return Gradient{kWhite, Color::grey(0.6), geometry.isRight() ? Direction::Left : Direction::Right};
}

// A 200 by 100 picture on a background of 300 by 50 becomes 100 by 50 as Img and 80 by 40 as Icon.
// Bg gives up its proportions to cover the full width. So does a picture too wide for the row,
// whose width is cut to the background's while its height stays.
void fitPicture(const Image& picture, PictureKind kind, Size background) {
    const double height = background.height * (kind == PictureKind::Icon ? kIconSize : 1);
    const double ownWidth = picture.width() * height / picture.height();
    picture.setSize(kind == PictureKind::Bg ? background.width : std::min(ownWidth, background.width),
                    height);
}

/// The picture has a group of its own, which keeps its place in the stack while it is downloaded.
void drawLinkedPicture(Main& m, const RowView& view, const std::string& link, PictureKind kind) {
    if (link.empty()) return;
    const Size background{view.background.width(), view.background.height()};
    // The holder sits on the row's right edge and the picture is anchored by its own right side,
    // so it grows leftwards whatever its width.
    const Group holder =
        Group::create(view.group, {.x = background.width / 2, .alpha = m.book.canEdit ? 0.5 : 0.95});
    // The callback keeps its own copies of the holder, the kind and the measured size, as it may
    // run after this function has returned. A failed download leaves the holder empty.
    m.downloads.fetch(link, holder, [=](const auto& file) {
        if (!file) return;
        const Image picture = Image::create(holder, *file, {.anchor = anchor::kRight});
        if (picture) fitPicture(picture, kind, background);
    });
}

// The order of these calls is the stacking order: the stretched picture lies lowest and the icon
// on top, whichever download ends first.
void drawPictures(Main& m, const DrawerGeometry& geometry, const RowView& view, const MenuRow& row) {
    drawLinkedPicture(m, view, row.bg_img, PictureKind::Bg);
    drawLinkedPicture(m, view, row.img, PictureKind::Img);
    if (geometry.isRight()) return drawLinkedPicture(m, view, row.icon, PictureKind::Icon);

    const double size = kIconSize * view.background.height();
    // Here the margin is a share of half the width. On a row 300 wide with a background 50 high
    // the icon is 40 wide and centred at 124.75, so it ends 5.25 short of the edge.
    drawShippedIcon(m, view.group, row, size).setX((1 - kMargin) * geometry.rowWidth() / 2 - size / 2);
}

void drawSubText(const DrawerGeometry& geometry, const RowView& view, const Text& caption,
                 const MenuRow& row) {
    const Text line = drawLine(view.group, geometry.rowWidth(),
                               {.text = row.sub_text,
                                .fontSize = row.sub_text_font_size.value_or(geometry.screen.defaultFontSize),
                                .color = Color::grey(0.3)});
    line.setY((view.background.height() - line.height()) / 2);
    caption.setY(-line.height() / 4);
}

}  // namespace

Node drawShippedIcon(Main& m, const Group& parent, const MenuRow& row, double size) {
    if (row.icon.empty()) return {};
    Image icon = m.zr_interface.newImage(parent, row.icon, {.width = size, .tint = kIconTint});
    icon.setRotation(row.icon_rotation);
    return icon;
}

RowView drawRow(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRow& row) {
    const double width = geometry.rowWidth();
    RowView view{.group = Group::create(parent)};
    const Text caption = drawLine(view.group, width,
                                  {.text = row.text,
                                   .font = row.font,
                                   .fontSize = row.fontSize.value_or(m.screen.defaultFontSize),
                                   .color = row.text_color});
    // A long caption makes the row taller. With a row height of 40 and a caption of 64, the right
    // menu's background becomes 64 high; the left one's stays 40, but `above` and `below` are 32
    // each, so the caption still has its room.
    const double fullHeight = std::max(geometry.rowHeight(), caption.height());
    const double height = geometry.isRight() ? fullHeight : geometry.rowHeight();
    const bool opaque = geometry.isRight() || row.fill || (row.inactive && row.showBg);

    view.above = view.below = fullHeight / 2;
    view.restingAlpha = opaque ? 1 : 0;
    view.background = Rect::create(view.group, {.width = width,
                                                .height = height,
                                                .fill = backgroundFill(geometry, row),
                                                .stroke = geometry.isRight() ? kBorder : Stroke{},
                                                .alpha = view.restingAlpha});
    // In the left menu the background may rest at alpha 0, and it must still be there for touches.
    view.background.setHitTestable(true);
    drawPictures(m, geometry, view, row);
    // The caption was made before the background, to be measured, and so lay beneath it.
    caption.toFront();
    if (!row.sub_text.empty()) drawSubText(geometry, view, caption, row);
    if (!row.inactive) {
        Rect::create(
            view.group,
            {.y = height / 2, .width = width, .height = 1, .anchor = anchor::kBottom, .fill = kLineColor});
    }
    return view;
}

RowView drawPromo(Main& m, const DrawerGeometry& geometry, const Group& parent, const MenuRow& row) {
    // Only the text and the icon are carried over; a listener or colours set on a promo row have
    // no effect.
    RowView view = drawRow(m, geometry, parent, {.text = row.text, .icon = row.icon, .inactive = true});
    const double pitch = kPromoPitch * geometry.rowHeight();
    // With a row height of 40 the pitch is 174, so the tiles stand at 43.5, 217.5 and so on.
    double y = pitch / 4;
    for (const CatalogueEntry& entry : CatalogueEntry::readList(m.storage.loadJsonFromVault("promo.json"))) {
        const Group tile = Group::create(view.group, {.y = y});
        m.catalogue.drawLoneTile(tile, kPromoSlot, entry);
        // The tile must be drawn before this, as the shift is taken from the bounds of its
        // contents.
        tile.setX(-tile.childrenBounds().center().x);
        y += pitch;
        m.quickBooks.offer(entry);
    }
    // With no tiles the heading's own half height remains.
    view.below = std::max(view.below, view.group.childrenBounds().bottom);
    return view;
}

}  // namespace moon
