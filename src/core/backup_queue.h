#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/timers.h"

namespace moon {

class Files;

/// Backup twins waiting to be written: one at a time, in the order of their saves, half a second
/// apart. What still waits when the app ends is not written.
class BackupQueue {
public:
    static constexpr Milliseconds kPace = 500ms;

    BackupQueue(Files& files, Timers& timers) : files_(files), timers_(timers) {}

    /// A twin that already waits behind the first entry keeps its place and takes the new text, so
    /// the queue never outgrows the number of keys.
    void backupControl(std::string twin, std::string text);

    void drop(std::string_view twin);

private:
    struct Entry {
        std::string twin;
        std::string text;
    };

    void scheduleFirst();
    void writeFirst();

    Files& files_;
    Timers& timers_;
    std::deque<Entry> backups_;
    Lifetime firstEntry_;
};

}  // namespace moon
