/*
 * Decodes the list once and gathers its ids from every shelf for quick lookup.
 */
#include "core/best_list.h"

#include "core/storage.h"
#include "script/json.h"
#include "script/lua.h"

namespace moon {

BestList::BestList(const Storage& storage, Lua& lua)
    : shelves_(json::decode(lua, storage.loadDataFromVault("best.json").value_or("")).asTable()) {
    if (!shelves_) shelves_ = lua.newTable();
    for (const auto& [name, shelf] : shelves_.entries()) {
        for (const Value& entry : shelf.asTable()) {
            // An entry without a valid id stays on its shelf but is not counted.
            if (const auto id = toBookId(entry["id"])) bestListTable_.insert(*id);
        }
    }
}

}  // namespace moon
