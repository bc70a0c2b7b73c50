#include "authoring/search/script_entry.h"

#include <utility>
#include <vector>

#include "authoring/search/search.h"
#include "core/main.h"
#include "core/translator.h"
#include "engine/open_book.h"
#include "engine/sandbox/sandbox.h"
#include "engine/stories.h"

namespace moon {
namespace {

/// A field of the wrong type counts as missing.
std::optional<SearchParams> readParams(const Value& record) {
    const auto sample = record["sample"].toText();
    if (!sample) return std::nullopt;
    SearchParams params{.sample = *sample,
                        .replace = record["replace"].toText(),
                        .partMatch = record["partMatch"].truthy(),
                        .ignorePageText = record["ignorePageText"].truthy(),
                        .ignoreAnswers = record["ignoreAnswers"].truthy(),
                        .keysPages = record["keysPages"].toText(),
                        .keysAnswers = record["keysAnswers"].toText()};
    if (const Table blocks = record["keysBlocks"].asTable()) {
        params.keysBlocks.emplace();
        for (const Value& block : blocks) params.keysBlocks->push_back(block.textForm());
    }
    return params;
}

/// The script's limits hold inside the search too: a sample can be made to cost a comparison at
/// every place of a long text.
std::vector<SearchHit> searchWithinLimits(Main& m, const SearchParams& params) {
    std::vector<SearchHit> hits = searchInQuest(m.book.pages(), params, [&m] { return m.lua.overdue(); });
    if (params.replace && m.book.canEdit) {
        m.book.whatPartShouldISave.markAll();
        m.stories.markChanged();
    }
    if (m.lua.stopping()) throw ScriptError("the search has been called off");
    return hits;
}

/// The script's memory limit is felt only once this call has returned, which is too late for a
/// replacement that multiplies the book.
void refuseHugeReplacement(Main& m, SearchParams params) {
    if (!params.replace) return;
    const auto size = static_cast<double>(std::exchange(params.replace, std::nullopt)->size());
    double growth = 0;
    for (const SearchHit& hit : searchWithinLimits(m, params)) growth += hit.count * size;
    if (growth > static_cast<double>(m.lua.limits().memory)) throw ScriptError("not enough memory");
}

Values searchForScript(Main& m, const Value& record) {
    if (!record.isTable())
        return {false, m.Rus("Таблица параметров является обязательной для работы функции.")};
    const auto params = readParams(record);
    if (!params) return {false, m.Rus("Функции не передан обязательный параметр sample.")};
    refuseHugeReplacement(m, *params);

    const Table hits = m.lua.newTable();
    for (const SearchHit& hit : searchWithinLimits(m, *params)) {
        hits.append(m.lua.record({{"replaced", params->replace.has_value()},
                                  {"page", hit.page},
                                  {"answer", hit.answer},
                                  {"block", hit.block},
                                  {"count", hit.count}}));
    }
    return {hits};
}

}  // namespace

void offerSearchToScripts(Main& m) {
    m.sandbox.definePerRun("searchInQuest", [search = m.lua.function([&m](const Args& args) {
                               return searchForScript(m, args[0]);
                           })] { return search; });
}

}  // namespace moon
