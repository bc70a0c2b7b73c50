/*
 * Downloads queued files one after another and reports progress as a percentage. The first add
 * arms a short timer; iterator then skips files already present and hands the next one to load,
 * whose callbacks come back through finish to iterator. Each reset ends the current run, and
 * callbacks hold the run they started in, so a late one cannot move a newer queue on. The list and
 * the set of waiting links hold the same addresses and must change together.
 */
#include "engine/download_queue.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/core.h"
#include "engine/downloads.h"
#include "engine/pipeline.h"
#include "engine/ports.h"

namespace moon {
namespace {

constexpr Milliseconds kStartDelay = 500ms;
constexpr Milliseconds kTimeToBegin = 5s;
// The time given to the connection check before its answer is read.
constexpr Milliseconds kTimeForProbes = 5s;

}  // namespace

// The run is renewed first, which ends the copies held by pending callbacks and by a loop in
// iterator.
void DownloadQueue::reset(Listener listener) {
    run_.renew();
    downloadsList_.clear();
    waiting_.clear();
    present_.clear();
    downloadsCount_ = 0;
    listener_ = std::move(listener);
}

void DownloadQueue::add(const std::string& link) {
    if (link.empty() || !waiting_.insert(link).second) return;
    downloadsList_.push_back(link);
    // The count includes finished links, so it passes 1 while the queue is working. It returns to
    // 0 on reset, and the next add starts the queue again.
    if (++downloadsCount_ > 1) return;

    present_ = in_.downloads.presentFiles();
    in_.core.platform.timers.after(kStartDelay, run_, [this] { iterator(); });
    // Reported after the timer is armed, so a listener that resets the queue here also ends the
    // run the timer belongs to.
    report(0);
}

void DownloadQueue::report(int percent) {
    // A copy, because the listener may reset the queue.
    if (const Listener listener = listener_) listener(percent);
}

void DownloadQueue::remove(const std::string& link) {
    if (waiting_.erase(link) > 0) downloadsList_.erase(std::ranges::find(downloadsList_, link));
    // After a reset the count is 0: there is nothing to report, and the division below must not be
    // reached.
    if (downloadsCount_ == 0) return;
    // With 4 links added and 3 left this is 100 * (4 - 3) / 4 = 25. Fractions are cut off, so 1 of
    // 3 gives 33.
    report(static_cast<int>(100 * (downloadsCount_ - downloadsList_.size()) / downloadsCount_));
}

void DownloadQueue::iterator() {
    // remove calls the listener, which may reset the queue. The copy still stands for the old run,
    // so the loop then stops.
    const Owner run = run_;
    while (!run.gone()) {
        if (downloadsList_.empty()) return reset();
        const std::string link = downloadsList_.front();
        if (!present_.contains(nameForImages(link))) return load(link);
        remove(link);
    }
}

void DownloadQueue::load(const std::string& link) {
    const Owner run = run_;
    // A download that was skipped may still end. The queue has gone on by then.
    const auto skipped = std::make_shared<bool>(false);
    // Bound to the book and not to the run, so it can fire after a reset. finish then sees that
    // the run is gone and starts nothing.
    Timer watchdog = in_.core.platform.timers.after(kTimeToBegin, in_.book.lifetime(), [=, this] {
        *skipped = true;
        reportSilentLink(link);
        finish(link, run);
    });
    const auto onEnded = [=, this] {
        if (!*skipped) finish(link, run);
    };
    const auto onFailed = [=, this]() mutable {
        // A download can fail before it begins. Without this the watchdog could finish the same
        // link a second time.
        watchdog.cancel();
        if (!*skipped) handleFailure(link, run);
    };
    in_.core.platform.http.download({.url = removeSpaces(link),
                                     .directory = in_.downloads.contentDirectory(),
                                     .name = nameForImages(link),
                                     .onBegan = [watchdog]() mutable { watchdog.cancel(); },
                                     .onEnded = onEnded,
                                     .onFailed = onFailed},
                                    in_.book.lifetime());
}

// The link leaves the queue before iterator looks at the front again, or the same file would be
// loaded twice.
void DownloadQueue::finish(const std::string& link, const Owner& run) {
    remove(link);
    if (!run.gone()) iterator();
}

void DownloadQueue::handleFailure(const std::string& link, const Owner& run) {
    in_.ports.server.checkInternet();
    // The link stays at the front during the wait, so no other download starts until the
    // connection is known.
    in_.core.platform.timers.after(kTimeForProbes, in_.book.lifetime(), [=, this] {
        if (in_.ports.server.internetAvailable()) return finish(link, run);
        stopOffline();
    });
}

void DownloadQueue::stopOffline() {
    reset();
    // A reader who has left the page for another screen stays there.
    if (!in_.pipeline.draw().gone()) {
        in_.pipeline.showPageNew(
            AskedBy::Reader,
            {.id = in_.book.currentPage, .zr_transition = Arrival::Rect, .noAutoDownload = true});
    }
    in_.core.dialogs.showError(in_.core.Rus("Для продолжения загрузки необходимо интернет-соединение."));
}

void DownloadQueue::reportSilentLink(const std::string& link) {
    // Other readers are not told, and the file is skipped silently.
    if (!in_.book.canEdit && !in_.ports.catalogue.isMyBooksList()) return;
    Translator& Rus = in_.core.Rus;
    in_.core.dialogs.showError(Rus("Не удалось скачать контент по адресу ") + "\"" + link + "\"" +
                               Rus(", ссылка указана неверно или содержимое было удалено."));
}

}  // namespace moon
