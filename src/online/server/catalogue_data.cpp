/*
 * Turns decoded server tables into plain structs, and a catalogue entry back into a table. Each
 * reader takes the one field its record cannot do without, the id for a book and the text for a
 * comment, and drops the record if that is absent; other fields become empty or get a default. The
 * list readers keep the order and any duplicates of what they accept.
 */
#include "online/server/catalogue_data.h"

#include "script/json.h"
#include "script/lua.h"

namespace moon {
namespace {

// An empty text counts as absent, so a cover, genre or user name that is present has at least one
// character.
std::optional<std::string> nonEmptyText(const Value& value) {
    return value.view().empty() ? std::nullopt : value.asText();
}

/// Servers send a comment's options as a record, or as that record's JSON.
Value optionsOf(Lua& lua, const Value& comment) {
    const Value options = comment["options"];
    return options.isText() ? json::decode(lua, options.view()) : options;
}

}  // namespace

std::optional<CatalogueEntry> CatalogueEntry::read(const Value& record) {
    const auto id = toBookId(record["id"]);
    // Negative ids are refused because -1 marks the tile for a new book: 0 passes, -1 does not.
    if (!id || *id < 0) return std::nullopt;
    return CatalogueEntry{
        .id = *id,
        .name = record["name"].toText().value_or(""),
        .state = toBookState(record["state"]),
        .likes = record["likes"].toInt(),
        .dislikes = record["dislikes"].toInt(),
        .len = record["len"].toInt(),
        .cover = nonEmptyText(record["cover"]),
        .genre = nonEmptyText(record["genre"]),
        .curentBookAuthorId = record["curentBookAuthorId"].toText(),
        .first_page = record["first_page"].asTable(),
        .freeviews = record["freeviews"].toInt(),
        .category = record["category"].asText().value_or(""),
    };
}

std::vector<CatalogueEntry> CatalogueEntry::readList(const Value& list) {
    std::vector<CatalogueEntry> entries;
    for (const Value& record : list.asTable()) {
        if (auto entry = read(record)) entries.push_back(std::move(*entry));
    }
    return entries;
}

// The keys must stay the same as those in `read`, or a field is lost on the way back. The tile for
// a new book does not survive the round trip, as its id is refused.
Table CatalogueEntry::toRecord(Lua& lua) const {
    return lua.record({
        {"id", id},
        {"name", name},
        {"state", static_cast<int>(state)},
        {"likes", likes},
        {"dislikes", dislikes},
        {"len", len},
        {"cover", cover},
        {"genre", genre},
        {"curentBookAuthorId", curentBookAuthorId},
        {"first_page", first_page},
        {"freeviews", freeviews},
        {"category", category},
    });
}

std::optional<CatalogueAnswer> CatalogueAnswer::readShelves(const Value& answer) {
    if (!answer.isTable()) return std::nullopt;
    CatalogueAnswer result;
    for (const auto& [key, list] : answer.asTable().entries()) {
        std::vector<CatalogueEntry> entries = CatalogueEntry::readList(list);
        // Shelves without a usable entry are left out. A table with no shelf left still gives an
        // answer, with an empty map, which callers can tell from the nothing given for a value
        // that is no table.
        if (key.isText() && !entries.empty()) result.shelves.emplace(key.view(), std::move(entries));
    }
    return result;
}

std::optional<CatalogueAnswer> CatalogueAnswer::readMyBooks(Lua& lua, const Value& answer) {
    if (!answer.isTable()) return std::nullopt;
    CatalogueAnswer result{.kind = Kind::MyBooks, .books = CatalogueEntry::readList(answer["books"])};
    for (const Value& comment : answer["comments"].asTable()) {
        const auto text = comment["text"].toText();
        if (!text) continue;
        result.comments.push_back({.name = comment["name"].toText().value_or(""),
                                   .text = *text,
                                   .isPaymentNote = optionsOf(lua, comment)["runes"].truthy()});
    }
    return result;
}

std::vector<CommentReply> CommentReply::readList(const Value& list) {
    std::vector<CommentReply> replies;
    for (const Value& record : list.asTable()) {
        // A reply without a book id is kept with that field empty.
        if (auto text = record["text"].toText())
            replies.push_back({toBookId(record["book_id"]), std::move(*text)});
    }
    return replies;
}

std::optional<Comment> Comment::read(Lua& lua, const Value& record) {
    const auto text = record["text"].toText();
    if (!text) return std::nullopt;
    // The id within the options is a page number, not the comment's own id. Without it the comment
    // falls on page 1 and so counts as a public review.
    const Value options = optionsOf(lua, record);
    return Comment{
        .text = *text,
        .user_id = record["user_id"].asText(),
        // A review posted without a name comes back with an empty one.
        .username = nonEmptyText(record["username"]),
        .target_user = record["target_user"].toText(),
        .page = options["id"].toInt().value_or(kFirstPage),
        .is_author = options["is_author"].truthy(),
        .is_moderator = options["is_moderator"].truthy(),
        .author = options["author"],
        .isPaymentNote = options["runes"].truthy(),
    };
}

}  // namespace moon
