#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/book_id.h"
#include "platform/form.h"

namespace moon {

class Lua;
class Storage;

/// What the device stored before the server answered: the reader's marks and comments.
enum class Mark { Like, SuperLike, Dislike, Comment };

/// A request whose effect the device has stored, kept until the server has answered it.
struct WaitingRequest {
    /// Given by `WaitingRequests::add`.
    int id = 0;
    std::string path;
    /// Without the prefix, which is made anew for each sending.
    form::Fields fields;
    BookId book = 0;
    Mark mark = Mark::Like;
    /// Super-likes paid for it, which a refusal gives back.
    int price = 0;
};

/// The requests that wait for the server, stored under one key before each is sent, so that one
/// that a kill or a failed connection cut off is sent again at the next chance. Nothing is sent
/// twice at once: a request is in flight from its sending until its answer or its give-up.
class WaitingRequests {
public:
    static constexpr std::string_view kKey = "waitingRequests";

    WaitingRequests(Lua& lua, Storage& storage) : lua_(lua), storage_(storage) {}

    /// Stores the request as waiting and in flight, and gives its id.
    int add(WaitingRequest request);
    /// The server has answered it.
    void remove(int id);
    /// Those that wait and are not in flight, oldest first. They are in flight from now on.
    std::vector<WaitingRequest> takeForSending();
    /// The sending ended without an answer: it waits for the next chance.
    void landed(int id) { inFlight_.erase(id); }

private:
    std::vector<WaitingRequest> load() const;
    void store(const std::vector<WaitingRequest>& requests);

    Lua& lua_;
    Storage& storage_;
    std::set<int> inFlight_;
};

}  // namespace moon
