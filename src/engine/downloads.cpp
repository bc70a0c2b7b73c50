/*
 * Finds, fetches and measures the content files of the open book, and checks whether its pictures
 * or sounds are there. A single file goes through fetchInto, which joins requests for the same
 * place into one download and answers them all in endFetch; whole sets go to queueImageLoader. The
 * presence check keeps a count of misses for each link in storage, so that a file that stays
 * missing does not hold the book up at every check.
 */
#include "engine/downloads.h"

#include "core/core.h"
#include "engine/open_book.h"

namespace moon {
namespace {

/// A missing file is reported this often, and then passes until it has been missed this often.
constexpr int kReportedMisses = 2;
constexpr int kMostMisses = 10;

// Icons stay off here, so a missing icon does not fail a check.
ContentFilter filterFor(ContentKind kind) {
    return {.images = kind == ContentKind::Images, .sounds = kind == ContentKind::Sounds};
}

}  // namespace

// The queue receives this object before it is fully built. That works because the queue merely
// stores the reference at this point.
Downloads::Downloads(Core& core, const Ports& ports, const OpenBook& book, Pipeline& pipeline)
    : queueImageLoader({core, ports, book, *this, pipeline}), core_(core), book_(book) {}

// The directory depends on the open book, so a file kept for one book may not be found from
// another.
Directory Downloads::contentDirectory() const {
    return core_.bestList.isBookFromBest(book_.bookId()) ? Directory::Documents : Directory::Temporary;
}

std::unordered_set<std::string> Downloads::presentFiles() const {
    const std::vector<std::string> names = core_.platform.files.list(contentDirectory());
    return {names.begin(), names.end()};
}

std::optional<std::filesystem::path> Downloads::fileAt(const Place& place) const {
    const auto& [directory, name] = place;
    const Files& files = core_.platform.files;
    return files.exists(directory, name) ? files.pathOf(directory, name) : std::nullopt;
}

std::optional<std::filesystem::path> Downloads::fileOf(std::string_view link,
                                                       std::optional<Directory> directory) const {
    return fileAt({directory.value_or(contentDirectory()), nameForImages(link)});
}

void Downloads::fetch(const std::string& link, Owner owner, FileListener listener,
                      std::optional<Directory> directory) {
    fetchInto({directory.value_or(contentDirectory()), nameForImages(link)}, link, std::move(owner),
              std::move(listener));
}

// Saved under a different name than fetch uses, so fileOf does not find a background whose link
// has a query.
void Downloads::fetchBackground(const std::string& link, Owner owner, FileListener listener,
                                std::optional<Directory> directory) {
    fetchInto({directory.value_or(contentDirectory()), nameForBackground(link)}, link, std::move(owner),
              std::move(listener));
}

void Downloads::fetchInto(const Place& place, const std::string& link, Owner owner, FileListener listener) {
    // The listener runs before this call returns when the file is already there, so callers must
    // be ready for it at once.
    if (auto file = fileAt(place)) return listener(std::move(file));

    // Many buttons of one page may ask for the same picture.
    auto& waiting = fetches_[place];
    waiting.emplace_back(std::move(owner), std::move(listener));
    // The first request starts the download and later ones just wait. Requests are joined by
    // directory and file name, so the first link is the one downloaded.
    if (waiting.size() > 1) return;

    // Success and failure end alike, because endFetch looks for the file itself and passes on
    // nothing if it is absent.
    const auto end = [this, place] { endFetch(place); };
    // Bound to this object and not to the first asker, who may go away while others still wait.
    core_.platform.http.download({.url = removeSpaces(link),
                                  .directory = place.first,
                                  .name = place.second,
                                  .onEnded = end,
                                  .onFailed = end},
                                 lifetime_);
}

void Downloads::endFetch(const Place& place) {
    const auto file = fileAt(place);
    // Taken out before the listeners run, so one that asks for the same place again starts a new
    // download instead of changing the list being walked.
    const auto ended = fetches_.extract(place);
    for (const auto& [owner, listener] : ended.mapped()) {
        if (!owner.gone()) listener(file);
    }
}

std::optional<Size> Downloads::imageSize(std::string_view link, std::optional<Directory> directory) const {
    const auto file = fileOf(link, directory);
    // The picture is placed in the scene just to read its size, so it must be removed again before
    // returning.
    const Image image = file ? Image::create(core_.platform.scene.root(), *file) : Image();
    if (!image) return std::nullopt;
    const Size size{image.width(), image.height()};
    image.remove();
    return size;
}

int Downloads::howManyImagesOrSoundsInCurrentPages(ContentKind kind) const {
    const std::vector<std::string> links = contentOf(book_.pages(), filterFor(kind));
    // Repeats are dropped by the text of the link, not by file name. The set holds views into
    // links, which must outlive it.
    return static_cast<int>(std::unordered_set<std::string_view>(links.begin(), links.end()).size());
}

bool Downloads::checkLoadingPicturesOrSounds(ContentKind kind) {
    return checkPresence(contentOf(book_.pages(), filterFor(kind)));
}

bool Downloads::checkLoadingContentInList(std::string_view list) {
    return checkPresence(splitAddresses(list));
}

// Passes when each link is present or has been missed more than kReportedMisses times. An empty
// list passes.
bool Downloads::checkPresence(const std::vector<std::string>& links) {
    const std::unordered_set<std::string> present = presentFiles();
    const std::string key = book_.key(book_key::missingContent);
    const Table counts = missCounts(key);

    bool allThere = true;
    for (const std::string& link : links) {
        if (present.contains(nameForImages(link))) {
            // A file that has turned up starts again from zero if it goes missing later.
            counts.erase(link);
            continue;
        }
        const double misses = counts.get(link).asNumber().value_or(0) + 1;
        // Misses 1 and 2 fail the check and 3 to 11 pass. At 11 the count is cleared, so the next
        // miss is 1 and fails again.
        counts.set(link, misses > kMostMisses ? Value() : misses);
        allThere = misses > kReportedMisses;
        // Links after the first failure are not counted in this check. If two files are missing,
        // the second gets its first miss when the first passes at its third.
        if (!allThere) break;
    }
    if (book_.isOpen()) keepMissCounts(key, counts);
    return allThere;
}

// Counts that could not be saved are newer than those in storage, so they come first.
Table Downloads::missCounts(const std::string& key) {
    const auto kept = unstoredCounts_.find(key);
    return kept != unstoredCounts_.end() ? kept->second : core_.storage.loadTable(key);
}

void Downloads::keepMissCounts(const std::string& key, const Table& counts) {
    if (core_.storage.saveJson(key, counts)) {
        unstoredCounts_.erase(key);
    } else {
        // Kept in memory, or the count would stand still while saving fails and the missing file
        // would be reported without end.
        unstoredCounts_.insert_or_assign(key, counts);
    }
}

void Downloads::downloadAllImagesOrSoundsFromCurrentPages(DownloadRequest request) {
    std::vector<std::string> links;
    if (request.downloadList) {
        // A given list replaces the search through the pages, and the image and sound flags are
        // then not used.
        links = splitAddresses(*request.downloadList);
    } else {
        const ContentFilter filter{.images = request.downloadImages,
                                   .icons = request.downloadImages,
                                   .sounds = request.downloadSounds};
        // Pages are taken from the last to the first, and the queue keeps that order, so the files
        // of the last pages come first.
        for (PageId id = book_.pages().count(); id >= kFirstPage; --id)
            appendContent(book_.page(id), filter, links);
    }
    // Must come before the adds: it drops the earlier queue and sets the listener, which the first
    // add already calls with 0.
    queueImageLoader.reset(std::move(request.listener));
    for (const std::string& link : links) queueImageLoader.add(link);
}

}  // namespace moon
