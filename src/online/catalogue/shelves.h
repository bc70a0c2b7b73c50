#pragma once

#include <string>
#include <vector>

#include "online/server/catalogue_data.h"

// Which shelves a catalogue screen has, in which order, and what stands on them.
namespace moon {

struct Shelf {
    enum class Kind {
        /// All books of a key in one strip that is dragged sideways.
        Carousel,
        /// Two books of a list that goes on in the rows below.
        Pair,
        /// Likewise, two of the reader's cards.
        Cards,
        /// The notice that there is nothing to show.
        Empty,
    };

    Kind kind = Kind::Carousel;
    std::string key;
    /// Of the rows of one list, only the first has a title.
    bool titled = true;
    std::vector<CatalogueEntry> entries;
    /// For `Kind::Cards`: the position of its first card in the reader's list, from 0.
    std::size_t firstCard = 0;
};

namespace shelf_key {
inline constexpr std::string_view favoriteAuthors = "favoriteAuthors";
inline constexpr std::string_view boughtBooks = "boughtBooks";
inline constexpr std::string_view my = "my";
inline constexpr std::string_view exactAuthor = "exactAuthor";
}  // namespace shelf_key

/// The Russian title of a shelf; nothing for one that shows its key.
std::optional<std::string_view> shelfTitle(std::string_view key);

/// How far a shelf stands below the one before it, in hundredths of the screen's height.
double shelfPitch(std::string_view key);

struct ReaderView {
    bool loggedIn = false;
    /// The shipped list, with one shelf for each genre.
    bool bestBooks = false;
};

/// The carousels of a reader's list, without the books of hidden genres.
std::vector<Shelf> readerShelves(const CatalogueAnswer& answer, ReaderView view);

std::vector<Shelf> rowsOfTwo(std::string_view key, const std::vector<CatalogueEntry>& entries);
std::vector<Shelf> cardRows(std::size_t cards);
Shelf emptyShelf();

/// The author's books without those of hidden genres, in the order of the profile's `sortQuests`.
/// Books that lack the field count as 0, and equal ones keep their order.
std::vector<CatalogueEntry> sortedForAuthor(std::vector<CatalogueEntry> books, const Value& sortQuests);

}  // namespace moon
