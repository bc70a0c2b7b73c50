/*
 * Reads the pages of a book from the device or the vault and answers questions about what is
 * there. The name from storyNameOf() leads to each copy: the plain key, the key of a translation,
 * or the parts behind listOf(). isComplexQuest() decides between the parts and the plain file.
 */
#include "engine/book_files.h"

#include "core/book_keys.h"
#include "core/core.h"
#include "engine/parted_list.h"
#include "script/utf8.h"

namespace moon {
namespace {

std::string inLanguage(const std::string& storyName, std::string_view language) {
    // Russian has no key of its own: the plain name holds the Russian text.
    return language == "ru" ? storyName : book_key::translation(storyName, language);
}

}  // namespace

PartedList BookFiles::listOf(BookId book) const {
    return {core_, storyNameOf(book), PART_SIZE};
}

bool BookFiles::isComplexQuest(BookId book) const {
    return listOf(book).inParts();
}

Pages BookFiles::readStored(BookId book) const {
    if (isComplexQuest(book)) {
        const PartedList::Parts parts = listOf(book).readParts();
        // A list with a part missing gives no pages at all, so that no caller takes a fragment for
        // the whole book.
        return parts.complete ? Pages(parts.entries) : Pages();
    }
    return Pages(core_.storage.loadJson(storyNameOf(book)).asTable());
}

Pages BookFiles::readTranslation(BookId book) const {
    const std::string plain = storyNameOf(book);
    const std::string translated = inLanguage(plain, core_.CURRENT_LANGUAGE);
    if (translated == plain || isComplexQuest(book)) return {};
    return Pages(core_.storage.loadJson(translated).asTable());
}

Pages BookFiles::readShipped(BookId book) const {
    const std::string plain = storyNameOf(book);
    for (const std::string& name :
         {inLanguage(plain, core_.CURRENT_LANGUAGE), inLanguage(plain, "en"), plain}) {
        if (const Table pages = core_.storage.loadJsonFromVault(name).asTable()) return Pages(pages);
    }
    return {};
}

bool BookFiles::isStored(BookId book) const {
    const std::string plain = storyNameOf(book);
    const Storage& storage = core_.storage;
    return isComplexQuest(book) || storage.hasKey(plain) ||
           storage.hasKey(inLanguage(plain, core_.CURRENT_LANGUAGE));
}

bool BookFiles::isShipped(BookId book) const {
    return core_.storage.vaultFileSize(storyNameOf(book)).has_value();
}

bool BookFiles::hasContent(BookId book) const {
    if (isComplexQuest(book)) return true;
    if (!core_.storage.hasKey(storyNameOf(book))) return false;
    const Pages pages(core_.storage.loadJson(storyNameOf(book)).asTable());
    const Page first = pages.page(kFirstPage);
    // The key exists by now, so false `pages` mean a file that cannot be read. That counts as
    // content, lest it be taken for an empty book.
    return !pages || pages.count() > 1 || first.hasAnswers() || !first.text().empty();
}

std::optional<int> BookFiles::storedLength(BookId book) const {
    return listOf(book).storedLength();
}

}  // namespace moon
