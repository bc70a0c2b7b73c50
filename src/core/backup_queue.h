#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/timers.h"

namespace moon {

class Files;

/// Backup twins waiting to be written: one at a time, in the order of their saves, half a second
/// apart. A kill leaves what still waits unwritten; an end in good order writes it.
class BackupQueue {
public:
    static constexpr Milliseconds kPace = 500ms;

    BackupQueue(Files& files, Timers& timers) : files_(files), timers_(timers) {}

    /// A twin that already waits behind the first entry keeps its place and takes the new text, so
    /// the queue never outgrows the number of keys.
    void backupControl(std::string twin, std::string text);

    void drop(std::string_view twin);

    /// Writes every twin that waits, in order, and from then on each new one at once.
    void writeAllNow();

private:
    struct Entry {
        std::string twin;
        std::string text;
    };

    void scheduleFirst();
    void writeFirst();
    void writeFirstAlone();

    Files& files_;
    Timers& timers_;
    std::deque<Entry> backups_;
    Lifetime firstEntry_;
    bool atOnce_ = false;
};

}  // namespace moon
