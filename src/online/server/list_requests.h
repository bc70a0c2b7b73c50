#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "online/server/catalogue_data.h"
#include "online/server/transport.h"

namespace moon {

/// Given nothing when the list could not be had.
using CatalogueCallback = std::function<void(std::optional<CatalogueAnswer>)>;

enum class ListSource { Server, BestOnly, Cards };

/// The catalogue's lists, and their caches on the device. Asking for the author's list switches author
/// mode on, asking for a reader's list switches it off, and both end the draw of the page on show.
class ListRequests {
public:
    ListRequests(Main& m, Transport& transport) : m(m), transport_(transport) {}

    /// Without a connection it gives the list that came last. When the server refuses the account, a
    /// dialog takes over and `done` is never called.
    void loadMyBooks(const CatalogueCallback& done, BusyHold hold = {});

    /// The books by the author of this one. An answer that is no list ends in the server-error alert.
    void loadAuthorsBooks(BookId book, const CatalogueCallback& done);

    /// A list that is on the device is given before these return, and refreshed in the background when
    /// it is old. The genre is the profile's `currentGenre`. The reader waits for the list under `hold`.
    void loadAllBooks(const CatalogueCallback& done, ListSource source = ListSource::Server,
                      BusyHold hold = {});
    void loadAllBooksGenre(const CatalogueCallback& done, BusyHold hold = {});

    void clearBooksCaches();

    /// For developers: stores the server's current best list under the key "best.json".
    void loadBestBooksJson();

private:
    /// One list: the general one, or that of a genre.
    struct Cache {
        std::string key;
        std::optional<std::string> genre;
        std::optional<std::string> text;
        /// In seconds since the epoch.
        std::optional<double> time;
    };

    void beginReadersList();
    void setAuthorMode(bool on);
    bool showOfflineList(const CatalogueCallback& done);
    void receiveMyBooks(const HttpAnswer& answer, const CatalogueCallback& done);
    void refuseMyBooks(const std::string& text, const CatalogueCallback& done);

    Cache& cacheOf(const std::optional<std::string>& genre);
    void loadCachedList(Cache& cache, const CatalogueCallback& done, BusyHold hold);
    bool announceIfFresh(const Cache& cache);
    void stamp(Cache& cache);
    HttpRequest listPost(const Cache& cache) const;
    ServerRequest listRequest(Cache& cache, const CatalogueCallback& done, BusyHold hold = {});

    Main& m;
    Transport& transport_;
    std::map<std::string, Cache> caches_;
};

}  // namespace moon
