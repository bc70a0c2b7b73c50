/*
 * Queues backup texts and writes them to Documents from the front, each timed write scheduling the
 * next. After writeAllNow the queue stays empty between calls, as each new twin is written
 * immediately.
 */
#include "core/backup_queue.h"

#include <algorithm>
#include <tuple>

#include "platform/files.h"

namespace moon {

void BackupQueue::backupControl(std::string twin, std::string text) {
    // The first entry is never rewritten: saving A, B, A queues all three, and a fourth save of A
    // only replaces the last text.
    const auto behindFirst = backups_.empty() ? backups_.end() : std::next(backups_.begin());
    const auto waiting = std::ranges::find(behindFirst, backups_.end(), twin, &Entry::twin);
    if (waiting != backups_.end()) {
        waiting->text = std::move(text);
        return;
    }
    backups_.push_back({std::move(twin), std::move(text)});
    if (atOnce_) return writeAllNow();
    // Later entries need no timer of their own, because writeFirst schedules its successor.
    if (backups_.size() == 1) scheduleFirst();
}

void BackupQueue::drop(std::string_view twin) {
    const bool dropsFirst = !backups_.empty() && backups_.front().twin == twin;
    std::erase_if(backups_, [twin](const Entry& entry) { return entry.twin == twin; });
    if (dropsFirst) scheduleFirst();
}

void BackupQueue::writeAllNow() {
    atOnce_ = true;
    firstEntry_.renew();
    while (!backups_.empty()) writeFirstAlone();
}

void BackupQueue::scheduleFirst() {
    firstEntry_.renew();
    if (!backups_.empty()) timers_.after(kPace, firstEntry_, [this] { writeFirst(); });
}

void BackupQueue::writeFirst() {
    writeFirstAlone();
    scheduleFirst();
}

// Needs a non-empty queue.
void BackupQueue::writeFirstAlone() {
    const Entry& first = backups_.front();
    // A failure is in the log, and the next save of the key tries again.
    std::ignore = files_.write(Directory::Documents, first.twin, first.text);
    backups_.pop_front();
}

}  // namespace moon
