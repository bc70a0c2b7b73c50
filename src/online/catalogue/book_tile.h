#pragma once

#include <memory>

#include "online/server/catalogue_data.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// What a tile offers besides reading.
enum class TileMode { Reader, Author, Collection };

/// One book on a shelf. It is a plain rectangle until `drawMe`, so that a long shelf stays cheap. A tap
/// on a drawn tile shows its buttons for a while. Its nodes' listeners keep it alive.
class BookTile : public std::enable_shared_from_this<BookTile> {
public:
    /// Puts the placeholder into the strip.
    static std::shared_ptr<BookTile> create(Main& m, const Group& strip, double slot, CatalogueEntry entry,
                                            TileMode mode);

    BookTile(Main& m, const Group& strip, double slot, CatalogueEntry entry, TileMode mode);

    /// Each does nothing when the tile is in that state already.
    void drawMe();
    void unDrawMe();

    /// The middle of the front, in the strip's coordinates.
    double x() const { return front_.center().x; }

private:
    enum class Action { Read, Write, Delete };

    void drawPlaceholder() const;
    void drawLeaves();
    void drawTexts();
    void fetchCover(const std::string& link);
    /// False when the file is no picture.
    bool showCover(const std::filesystem::path& file, Milliseconds fade);
    void drawButtons();
    void addButton(Action action, const Image& picture);

    void tap();
    void showButtons();
    void hideButtons();
    void press(Action action, const Image& button);
    void open(Action action);
    void askToDelete();

    Main& m;
    CatalogueEntry entry_;
    TileMode mode_;
    Bounds front_;
    Group root_;
    bool drawed_ = false;

    /// All that swells at a tap, about the middle of the front.
    Group book_;
    Group leaves_;
    Image shadow_;
    Image back_;
    Group face_;
    Text name_;
    Text info_;
    std::vector<Image> buttons_;
    Timer buttonsShown_;
};

}  // namespace moon
