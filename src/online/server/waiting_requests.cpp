/*
 * Keeps unanswered requests as a JSON list in storage, while the set of ids in flight lives in
 * memory alone. Each change loads the whole list, alters it and writes it back. A request enters
 * through `add`, already in flight; `landed` frees it for the next `takeForSending`, and `remove`
 * ends it. After a restart the set is empty, so whatever is stored can be taken again.
 */
#include "online/server/waiting_requests.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/storage.h"
#include "script/lua.h"

namespace moon {
namespace {

// These names go into storage: once one is changed, `read` drops the records stored under the old
// name. Each `Mark` needs a row, because `nameOf` dereferences what it finds without a check.
constexpr std::array<std::pair<Mark, std::string_view>, 4> kMarkNames{{
    {Mark::Like, "like"},
    {Mark::SuperLike, "superLike"},
    {Mark::Dislike, "dislike"},
    {Mark::Comment, "comment"},
}};

std::string_view nameOf(Mark mark) {
    return std::ranges::find(kMarkNames, mark, &std::pair<Mark, std::string_view>::first)->second;
}

std::optional<Mark> markNamed(std::string_view name) {
    const auto found = std::ranges::find(kMarkNames, name, &std::pair<Mark, std::string_view>::second);
    return found == kMarkNames.end() ? std::nullopt : std::optional(found->first);
}

/// Nothing for a record that this version cannot send.
std::optional<WaitingRequest> read(const Value& record) {
    const auto id = record["id"].asInt();
    const auto path = record["path"].asText();
    const auto book = toBookId(record["book"]);
    const auto mark = markNamed(record["mark"].asText().value_or(""));
    const Table pairs = record["fields"].asTable();
    // A record needs all of these, while a missing price counts as 0.
    if (!id || !path || path->empty() || !book || !mark || !pairs) return std::nullopt;
    WaitingRequest request{
        .id = *id, .path = *path, .book = *book, .mark = *mark, .price = record["price"].asInt().value_or(0)};
    for (const Value& pair : pairs.values()) {
        const auto name = pair[1].asText();
        const auto value = pair[2].asText();
        // One bad pair drops the whole record, so that no request is sent with a field short.
        if (!name || !value) return std::nullopt;
        request.fields.emplace_back(*name, *value);
    }
    return request;
}

}  // namespace

int WaitingRequests::add(WaitingRequest request) {
    std::vector<WaitingRequest> requests = load();
    // With 3 and 7 waiting the new id is 8, and with nothing waiting it is 1. An id can come back
    // once the highest request is removed, which is why `remove` clears it from `inFlight_` too.
    int highest = 0;
    for (const WaitingRequest& waiting : requests) highest = std::max(highest, waiting.id);
    request.id = highest + 1;
    inFlight_.insert(request.id);
    requests.push_back(std::move(request));
    store(requests);
    return requests.back().id;
}

void WaitingRequests::remove(int id) {
    inFlight_.erase(id);
    std::vector<WaitingRequest> requests = load();
    if (std::erase_if(requests, [id](const WaitingRequest& request) { return request.id == id; }) > 0)
        store(requests);
}

std::vector<WaitingRequest> WaitingRequests::takeForSending() {
    std::vector<WaitingRequest> requests = load();
    std::erase_if(requests, [this](const WaitingRequest& request) { return inFlight_.contains(request.id); });
    for (const WaitingRequest& request : requests) inFlight_.insert(request.id);
    return requests;
}

std::vector<WaitingRequest> WaitingRequests::load() const {
    std::vector<WaitingRequest> requests;
    const Table stored = storage_.loadTable(kKey);
    if (!stored) return requests;
    for (const Value& record : stored.values()) {
        // A record that cannot be read is skipped here, and so is gone from storage after the next
        // `store`.
        if (auto request = read(record)) requests.push_back(std::move(*request));
    }
    return requests;
}

void WaitingRequests::store(const std::vector<WaitingRequest>& requests) {
    // An empty list would read as an empty record: nothing waits, and the key goes.
    if (requests.empty()) {
        storage_.deleteFileAndBackup(kKey);
        return;
    }
    const Table list = lua_.newTable();
    for (const WaitingRequest& request : requests) {
        const Table fields = lua_.newTable();
        // A list of pairs, unlike a record, keeps the order of the fields and a name that occurs
        // twice.
        for (const auto& [name, value] : request.fields) fields.append(lua_.list({name, value}));
        list.append(lua_.record({
            {"id", request.id},
            {"path", request.path},
            {"fields", fields},
            {"book", request.book},
            {"mark", nameOf(request.mark)},
            {"price", request.price},
        }));
    }
    storage_.saveJson(kKey, list);
}

}  // namespace moon
