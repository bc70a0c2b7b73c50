#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/lifetime.h"

namespace moon {

class Downloads;
class OpenBook;
class Pipeline;
struct Core;
struct Ports;

/// Fetches missing content files one at a time. A file that fails or does not begin is skipped,
/// unless the device turns out to be offline: then the queue stops and the reader is told.
class DownloadQueue {
public:
    /// Given a whole percentage: 0 at the start, 100 after the last file.
    using Listener = std::function<void(int percent)>;

    struct Needs {
        Core& core;
        const Ports& ports;
        const OpenBook& book;
        const Downloads& downloads;
        Pipeline& pipeline;
    };
    explicit DownloadQueue(Needs needs) : in_(needs) {}

    /// Empties the queue. A download under way still ends, unless the book is left; nothing follows it.
    void reset(Listener listener = {});
    /// Queues the address unless it is empty or waits already, and starts an idle queue.
    void add(const std::string& link);

private:
    void report(int percent);
    void remove(const std::string& link);
    void iterator();
    void load(const std::string& link);
    void handleFailure(const std::string& link, const Owner& run);
    void finish(const std::string& link, const Owner& run);
    void stopOffline();
    void reportSilentLink(const std::string& link);

    Needs in_;
    std::deque<std::string> downloadsList_;
    std::unordered_set<std::string> waiting_;
    std::size_t downloadsCount_ = 0;
    /// The files that were there when the queue started.
    std::unordered_set<std::string> present_;
    Listener listener_;
    /// Ends at every reset.
    Lifetime run_;
};

}  // namespace moon
