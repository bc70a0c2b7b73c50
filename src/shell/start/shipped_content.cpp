/*
 * Copies the files named in the shipped `contentList` from the bundle to the documents directory.
 * The version is saved after the whole pass, so a pass cut short is repeated at the next start.
 */
#include "shell/start/shipped_content.h"

#include <cctype>

#include "core/edition.h"
#include "core/storage.h"
#include "script/text.h"

namespace moon {
namespace {

constexpr std::string_view kCopiedVersionKey = "sv_version";
constexpr std::string_view kShippedEnding = ".txt";

}  // namespace

void copyShippedContent(Storage& storage) {
    if (storage.loadNumber(kCopiedVersionKey) == CURRENT_VERSION) return;
    for (std::string name : split(storage.loadDataFromVault("contentList").value_or(""), "\n")) {
        // Also removes the carriage returns that a list with Windows line ends would leave.
        std::erase_if(name, [](unsigned char c) { return std::isspace(c) != 0; });
        // Drops blank lines and names that would be empty without their ending: `cover.jpg.txt` is
        // copied as `cover.jpg`.
        if (name.size() <= kShippedEnding.size()) continue;
        const std::string target = name.substr(0, name.size() - kShippedEnding.size());
        storage.copyFile("super_vault/" + name, Directory::Bundle, target, Directory::Documents,
                         Overwrite::Yes);
    }
    storage.saveData(kCopiedVersionKey, CURRENT_VERSION);
}

}  // namespace moon
