/*
 * Collects the web addresses of pictures and sounds from the answers of a page or a whole book,
 * and turns an address into a download address or a file name. The collecting functions append to
 * one shared list in page and answer order and leave repeats in, so callers that need distinct
 * addresses must remove them. Whoever stores a file and whoever looks for it must use the same
 * naming function, since the two give different names.
 */
#include "engine/content.h"

#include "core/ui/paint_values.h"
#include "engine/variables.h"
#include "script/text.h"

namespace moon {
namespace {

std::string without(std::string_view text, std::string_view unwanted) {
    std::string kept(text);
    std::erase_if(kept, [unwanted](char byte) { return unwanted.find(byte) != std::string_view::npos; });
    return kept;
}

// Entries that are not text or are empty are skipped. The text is copied, so the links do not
// depend on the table.
void appendEntry(const Table& list, int position, std::vector<std::string>& links) {
    const auto link = list.textView(position);
    if (link && !link->empty()) links.emplace_back(*link);
}

/// The second entry of each group of `stride` entries.
void appendSecondEntries(const Table& list, int stride, std::vector<std::string>& links) {
    // With a stride of 3 this reads positions 2, 5, 8 and stops at the first nil, so a gap there
    // hides what follows.
    for (int position = 2; list.typeOf(position) != ValueType::Nil; position += stride) {
        appendEntry(list, position, links);
    }
}

void appendBackgrounds(const Table& assignments, std::vector<std::string>& links) {
    for (int position = 1; assignments.typeOf(position) != ValueType::Nil; ++position) {
        const auto name = globalName(assignments.textView(position).value_or(""));
        // Assignments are name and value in turn. The loop steps by one, so a name is recognised
        // at any position and the entry after it is taken as its value.
        if (name != sysvar::background && name != sysvar::theme && name != sysvar::menu_background) continue;
        const auto link = assignments.textView(position + 1);
        if (link && isImageLink(*link)) links.emplace_back(*link);
    }
}

void appendImages(const Answer& answer, ContentFilter filter, std::vector<std::string>& links) {
    if (auto url = answer.imageUrl()) links.push_back(std::move(*url));
    appendEntry(answer.list(field::answerImage), 1, links);
    if (filter.icons) appendEntry(answer.list(field::answerIcon), 1, links);
    appendEntry(answer.list(field::bgAnswerImage), 1, links);
    appendSecondEntries(answer.list(field::widget), 3, links);
    appendBackgrounds(answer.list(field::var_str_set), links);
}

}  // namespace

std::string removeSpaces(std::string_view link) {
    return without(link, " \n\r");
}

std::string nameForImages(std::string_view link) {
    // Without a "?" the whole link is used. For example, "a/b c.png?v=2" becomes "abc.png", so
    // links that differ only in their query share one file.
    return without(link.substr(0, link.find('?')), "/: \n\r");
}

std::string nameForBackground(std::string_view link) {
    // Blanks stay as well: "a/b c.png?v=2" becomes "ab c.png?v=2".
    return without(link, "/:");
}

std::vector<std::string> splitAddresses(std::string_view list) {
    return split(list, " ");
}

int howManyURLsInList(std::string_view list) {
    return static_cast<int>(splitAddresses(list).size());
}

void appendContent(const Page& page, ContentFilter filter, std::vector<std::string>& links) {
    for (const Answer& answer : page.answers()) {
        if (filter.images) appendImages(answer, filter, links);
        if (filter.sounds) appendSecondEntries(answer.list(field::initSounds), 2, links);
    }
}

std::vector<std::string> contentOf(const Pages& pages, ContentFilter filter) {
    std::vector<std::string> links;
    const int count = pages.count();
    for (PageId id = kFirstPage; id <= count; ++id) appendContent(pages.page(id), filter, links);
    return links;
}

}  // namespace moon
