/*
 * Draws a shelf tile in two states, a bare rectangle and the full book, and switches between them
 * by emptying the root group and filling it anew. The full book is built from the leaves, the
 * stock front, the texts and the buttons. The real cover comes last, at once from a file on the
 * device or later by download. When its file proves to be a picture, it replaces the stock front
 * and the title, and a second copy replaces the back behind the leaves.
 */
#include "online/catalogue/book_tile.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/downloads.h"
#include "online/catalogue/tile_look.h"
#include "shell/start/startup.h"

// How a tile is drawn; book_tile_taps.cpp has what it does.
namespace moon {
namespace {

constexpr double kShadowDepth = 0.1;
/// A cover that has just been downloaded lets the shelf settle before it fades in.
constexpr Milliseconds kCoverDelay = 2100ms;
constexpr Milliseconds kCoverFade = 300ms;

}  // namespace

std::shared_ptr<BookTile> BookTile::create(Main& m, const Group& strip, double slot, CatalogueEntry entry,
                                           TileMode mode) {
    // The listeners call `shared_from_this()`, which throws unless a shared pointer owns the tile,
    // so a tile must be made this way.
    return std::make_shared<BookTile>(m, strip, slot, std::move(entry), mode);
}

// Members are initialised in the order of their declaration: `front_` reads `entry_`, and `root_`
// reads `front_`, so that order must stay.
BookTile::BookTile(Main& m, const Group& strip, double slot, CatalogueEntry entry, TileMode mode)
    : m(m),
      entry_(std::move(entry)),
      mode_(mode),
      front_(frontBounds(m.screen, slot, pageLayers(entry_))),
      root_(Group::create(strip, {.x = front_.center().x, .y = front_.center().y})) {
    entry_.cover = usableCover(entry_);
    drawPlaceholder();
}

void BookTile::drawPlaceholder() const {
    constexpr Color kBinding{153 / 255.0, 29 / 255.0, 41 / 255.0};
    constexpr Color kPaper{0.9, 0.65, 0.5};
    Rect::create(root_, {.width = front_.width(),
                         .height = front_.height(),
                         .fill = entry_.state == BookState::Published ? kBinding : kPaper});
}

void BookTile::unDrawMe() {
    if (!std::exchange(drawed_, false)) return;
    root_.removeChildren();
    // `addButton` appends, so handles left from an earlier drawing would stay in front, where
    // `showButtons` looks for the read button.
    buttons_.clear();
    drawPlaceholder();
}

void BookTile::drawMe() {
    if (std::exchange(drawed_, true)) return;
    root_.removeChildren();
    book_ = Group::create(root_);
    drawLeaves();
    face_ = Group::create(book_);
    m.zr_interface.newImage(face_, stockFront(entry_), {.width = front_.width(), .height = front_.height()});
    face_.onTap([self = shared_from_this()] { self->tap(); });
    drawTexts();
    drawButtons();
    if (entry_.cover) fetchCover(*entry_.cover);
}

void BookTile::drawLeaves() {
    const double width = front_.width();
    const double height = front_.height();
    const Point step{width / 40, height / 70};
    const int layers = pageLayers(entry_);
    const bool published = entry_.state == BookState::Published;
    // With a front of 200 by 280 a step is 5 by 4. Three layers put this group at 15, 12, and the
    // third leaf, shifted back by as much, lies level with the front.
    leaves_ = Group::create(book_, {.x = step.x * layers, .y = step.y * layers});

    if (published || entry_.cover) {
        // Width and height are swapped because the picture is turned a quarter below. For 200 by
        // 280 it is made 301 by 230 and ends up 230 wide and 301 high.
        shadow_ = m.zr_interface.newImage(leaves_, "rectShadow.png",
                                          {.width = height * (1 + 0.75 * kShadowDepth),
                                           .height = width * (1 + 1.5 * kShadowDepth),
                                           .tint = kBlack});
        shadow_.setRotation(90);
        back_ = m.zr_interface.newImage(leaves_, "book.jpg",
                                        {.width = width, .height = height, .tint = Color::grey(0.5)});
    }

    // A generator of its own: the books' dice must not follow the shelves.
    Random random(m.startup.onceFixedRandomSeed() + static_cast<double>(entry_.id));
    for (int leaf = 1; leaf <= layers; ++leaf) {
        // Three leaves of a published book get 0.76, 0.82 and 0.88, lighter towards the front;
        // other books get random greys.
        const double grey = published ? 0.7 + 0.06 * leaf : 0.5 + random.fraction() / 2;
        Rect::create(leaves_, {.x = -step.x * leaf,
                               .y = -step.y * leaf,
                               .width = width,
                               .height = height,
                               .fill = Color::grey(grey)});
    }
}

void BookTile::drawTexts() {
    // Narrow tiles shrink both texts: with a front 130 wide and a default size of 30 the limit is
    // 20, which gives the title 15 and the text below 10.
    const double fontSize = m.screen.defaultFontSize;
    const bool author = mode_ == TileMode::Author;
    // The cover will hide the front, so the author's title moves below with the figures. `name_`
    // is still created, though empty, because `showCover` removes it.
    const bool nameBelow = author && entry_.cover;
    name_ = Text::create(book_, {.text = nameBelow ? std::string() : entry_.name,
                                 .width = 0.8 * front_.width(),
                                 .height = 0.75 * front_.height(),
                                 .fontSize = 0.75 * std::min(fontSize, front_.width() / 6.5),
                                 .align = Align::Center,
                                 .color = entry_.state == BookState::Published ? kWhite : kBlack});
    if (entry_.id == CatalogueEntry::kNewBookId) return;

    std::string info = "№" + std::to_string(entry_.id);
    if (author) {
        info += ", " + m.texts.states.at(static_cast<std::size_t>(entry_.state)) + m.Rus("\nНравится: ") +
                std::to_string(entry_.likes.value_or(0)) + m.Rus("\nНе нравится: ") +
                std::to_string(entry_.dislikes.value_or(0));
    }
    if (nameBelow) info = entry_.name + "\n\n" + info;
    info_ = Text::create(root_, {.text = std::move(info),
                                 .y = (author ? 0.77 : 0.35) * front_.height(),
                                 .width = 0.9 * front_.width(),
                                 .fontSize = 0.5 * std::min(fontSize, front_.width() / 6.5),
                                 .align = Align::Center,
                                 .color = !author && entry_.state == BookState::Testing ? kBlack : kWhite});
}

void BookTile::fetchCover(const std::string& link) {
    // The lookup, the removal and the download must all use the same directory, or a cover that
    // was fetched would not be found next time.
    const Directory directory =
        m.bestList.isBookFromBest(entry_.id) ? Directory::Documents : Directory::Temporary;
    if (const auto file = m.downloads.fileOf(link, directory)) {
        if (showCover(*file, 0ms)) return;
        // An operator's page, say, came in place of the picture. Only a web address names a download's file.
        if (link.starts_with("http")) m.platform.files.remove(directory, file->filename().string());
    }
    const auto arrived = [self = shared_from_this()](const std::optional<std::filesystem::path>& file) {
        if (!file) return;
        self->m.timers.after(kCoverDelay, self->face_, [self, file] { self->showCover(*file, kCoverFade); });
    };
    m.downloads.fetch(link, face_, arrived, directory);
}

bool BookTile::showCover(const std::filesystem::path& file, Milliseconds fade) {
    // Taken before the cover joins the group: the stock front is the first child and has to be
    // removed once it is covered.
    const Node stock = face_.child(0);
    const ImageOptions size{.width = front_.width(), .height = front_.height()};
    const Image cover = Image::create(face_, file, size);
    // Nothing has been replaced yet, so after a failure the tile keeps its stock front and texts.
    if (!cover) return false;

    const Image back = Image::create(leaves_, file, size);
    back.setColor(back_.color());
    // Index 1 lies above the shadow and below the leaves. `drawLeaves` makes both shadow and back
    // whenever the entry has a cover, so there is a back to replace.
    leaves_.insert(1, back);
    std::exchange(back_, back).remove();

    // The cover carries the title itself. An author still needs the figures.
    const std::vector<Node> covered = {stock, name_, mode_ == TileMode::Author ? Node() : Node(info_)};
    const auto uncover = [covered] {
        for (const Node& node : covered) node.remove();
    };
    // During a fade the stock front and texts stay beneath the cover and go only when it is
    // complete; otherwise the half-transparent cover would show a gap.
    if (fade == 0ms) {
        uncover();
    } else {
        m.transitions.from(cover,
                           {.time = fade, .alpha = 0, .easing = Easing::OutExpo, .onComplete = uncover});
    }
    return true;
}

}  // namespace moon
