/*
 * Presents the outcome of a search as a chain of dialogs: the totals first, and from there the
 * full list or a copy of it on the clipboard. The report is put in shared ownership, because the
 * answers of the first dialog need it after the function that showed it has returned.
 */
#include "authoring/search/search_report.h"

#include <map>
#include <memory>

#include "core/core.h"
#include "core/main.h"

namespace moon {
namespace {

// Sums the matches, not the hits. Hits of 2 in "text", 1 in "lua_do" and 3 in "text" make a total
// of 6, then "lua_do - 1" and "text - 5", as the map sorts the fields by name.
std::string summaryOf(Translator& Rus, const SearchReport& report) {
    std::map<std::string, std::int64_t> byBlock;
    std::int64_t total = 0;
    for (const SearchHit& hit : report.hits) {
        byBlock[hit.block] += hit.count;
        total += hit.count;
    }
    std::string summary = report.replaced ? Rus("Всего произведено замен") : Rus("Всего найдено вхождений");
    summary += " - " + std::to_string(total) + "\n" + Rus("В том числе") + ":\n";
    for (const auto& [block, count] : byBlock) {
        summary += Rus("В блоке") + " " + block + " - " + std::to_string(count) + "\n";
    }
    return summary;
}

std::string lineOf(Translator& Rus, const SearchHit& hit) {
    std::string line = Rus("Стр. №") + std::to_string(hit.page);
    if (hit.answer) line += Rus(", отв. №") + std::to_string(*hit.answer);
    return line + Rus(", блок ") + hit.block + " — " + std::to_string(hit.count);
}

void copyFullReport(Main& m, const SearchReport& report) {
    std::string text;
    for (const SearchHit& hit : report.hits) text += lineOf(m.Rus, hit) + ".\n";
    m.system.copyToClipboard(text);
}

// The way back is added last, below whatever the caller offers, and is the sole answer when there
// were no hits.
void showResults(Main& m, std::string text, std::vector<DialogAnswer> answers) {
    answers.push_back({.text = m.Rus("Назад")});
    m.dialogs.showMessage(
        {.header = m.Rus("Результаты поиска"), .text = std::move(text), .answers = std::move(answers)});
}

void showFullReport(Main& m, const SearchReport& report) {
    std::vector<DialogAnswer> lines;
    for (const SearchHit& hit : report.hits) {
        // Holds its own copies of the callback and the page, so it does not depend on the report.
        // The callback must be set, since calling an empty std::function throws.
        lines.push_back({.text = lineOf(m.Rus, hit),
                         .afterClose = [onPick = report.onPick, page = hit.page] { onPick(page); }});
    }
    showResults(m, m.Rus("Полный отчёт"), std::move(lines));
}

}  // namespace

void showSearchReport(Main& m, SearchReport report) {
    // Both answers below share this one report. They hold m by reference, so it has to outlive the
    // dialog.
    const auto kept = std::make_shared<const SearchReport>(std::move(report));
    std::vector<DialogAnswer> answers;
    if (!kept->hits.empty()) {
        answers = {
            {.text = m.Rus("Показать полный отчёт"), .afterClose = [&m, kept] { showFullReport(m, *kept); }},
            {.text = m.Rus("Скопировать в буфер обмена полный отчёт"),
             .afterClose = [&m, kept] { copyFullReport(m, *kept); }},
        };
    }
    showResults(m, summaryOf(m.Rus, *kept), std::move(answers));
}

}  // namespace moon
