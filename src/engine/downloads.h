#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/content.h"
#include "engine/download_queue.h"
#include "platform/files.h"
#include "platform/scene/geometry.h"
#include "script/value.h"

namespace moon {

enum class ContentKind { Images, Sounds };

struct DownloadRequest {
    DownloadQueue::Listener listener;
    /// Addresses between blanks. When given, only these are fetched.
    std::optional<std::string> downloadList;
    bool downloadImages = false;
    bool downloadSounds = false;
};

/// The downloaded copies of the images and sounds that books name.
class Downloads {
public:
    /// Given the file, or nothing when it could not be fetched.
    using FileListener = std::function<void(std::optional<std::filesystem::path>)>;

    Downloads(Core& core, const Ports& ports, const OpenBook& book, Pipeline& pipeline);

    /// Where the open book's content lies: a shipped book keeps it, any other may lose it.
    Directory contentDirectory() const;

    // Without a directory these mean that of the open book.

    /// Nothing when the file has not been downloaded.
    std::optional<std::filesystem::path> fileOf(std::string_view link,
                                                std::optional<Directory> directory = {}) const;
    /// Calls back at once when the file is there, else after downloading it beside the queue. When
    /// the owner has gone, the download still ends but is not reported.
    void fetch(const std::string& link, Owner owner, FileListener listener,
               std::optional<Directory> directory = {});
    /// As `fetch`, for a background, whose file is named by `nameForBackground`.
    void fetchBackground(const std::string& link, Owner owner, FileListener listener,
                         std::optional<Directory> directory = {});

    /// Whether the file is there and opens as an image.
    bool tryDrawImage(std::string_view link) const { return imageSize(link).has_value(); }
    /// Nothing when the file is missing or is no image.
    std::optional<Size> imageSize(std::string_view link, std::optional<Directory> directory = {}) const;

    /// The number of distinct addresses in the open book.
    int howManyImagesOrSoundsInCurrentPages(ContentKind kind) const;

    /// Whether the files are there. So that a dead link cannot bar a book, a missing file is reported
    /// by two checks, passes the next nine, and then starts over.
    bool checkLoadingPicturesOrSounds(ContentKind kind);
    bool checkLoadingContentInList(std::string_view list);

    /// Resets the queue and fills it, from the last page to the first.
    void downloadAllImagesOrSoundsFromCurrentPages(DownloadRequest request);

    /// The names of the files in the content directory.
    std::unordered_set<std::string> presentFiles() const;

    DownloadQueue queueImageLoader;

private:
    using Place = std::pair<Directory, std::string>;

    bool checkPresence(const std::vector<std::string>& links);
    Table missCounts(const std::string& key);
    void keepMissCounts(const std::string& key, const Table& counts);
    std::optional<std::filesystem::path> fileAt(const Place& place) const;
    void fetchInto(const Place& place, const std::string& link, Owner owner, FileListener listener);
    void endFetch(const Place& place);

    Core& core_;
    const OpenBook& book_;
    std::map<Place, std::vector<std::pair<Owner, FileListener>>> fetches_;
    /// Miss counts that the disk refused, by key. Without them a full disk would report a missing
    /// file at every check, and each report can lead to a download that fails and checks again.
    std::map<std::string, Table> unstoredCounts_;
    Lifetime lifetime_;
};

}  // namespace moon
