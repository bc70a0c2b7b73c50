#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backup_queue.h"
#include "platform/files.h"
#include "platform/random.h"
#include "script/value.h"

namespace moon {

class Lua;
struct Settings;

/// A key that had to be read from its backup twin.
struct Damage {
    std::string key;
    /// The twin was of no use either.
    bool twinDamaged = false;
};

enum class Overwrite { No, Yes };
enum class CopyResult { NoSource, TargetExists, Failed, Copied };

/// One text file per key in the documents directory, each with a delayed backup twin. A key that is
/// no valid file name is never saved and reads as missing.
class Storage {
public:
    /// Also counts the launch.
    Storage(Files& files, Timers& timers, Lua& lua, const Settings& settings);

    /// Replaces the key's text in one step with a text or a number; no value stores "0". On failure
    /// the old text stays, a line is logged and the answer is false.
    bool saveData(std::string_view key, const Value& value = {});
    /// Saves the value as escaped JSON.
    bool saveJson(std::string_view key, const Value& value);

    // Every read judges the text by what its key must hold (`ruleOf`). A value that breaks the rule,
    // or a missing one, is damage when the key has a twin: the twin is read in its place, and when it
    // keeps the rule it is written back to the key. Either way the damage is reported. When the twin
    // is damaged too, the key's own reading stands for what it is worth. Keys under which an empty
    // text is an ordinary value are never restored.

    /// The key's text. A blank text is damage; so is, under a key that holds a number, a text that is
    /// no such number, which reads as nothing unless a twin mends it.
    std::optional<std::string> loadData(std::string_view key);
    /// Nothing unless the text is a number in decimals that keeps the key's rule.
    std::optional<double> loadNumber(std::string_view key);
    /// The stored number, else the fallback. When both copies were damaged the key is reset: the
    /// fallback is stored in their place, so that the damage is told once.
    double loadNumber(std::string_view key, double fallback);
    /// False for a missing key. A text that is not JSON, or not of the key's shape, is damage too.
    /// Unless a twin mends it, a table of the right form whose entries break the rule is given as it
    /// is, and anything else, a table of a form that the app never writes there included, as nil.
    Value loadJson(std::string_view key);
    /// The stored table, else a new, empty one, which a key damaged in both copies is reset to.
    Table loadTable(std::string_view key);

    /// A file of the bundle, such as "vault/best.json".
    std::optional<std::string> loadDataFromResource(std::string_view path) const;
    std::optional<std::string> loadDataFromVault(std::string_view name) const;
    /// The size in bytes of a file of the vault, which is not read for it. Nothing for a missing one.
    std::optional<std::uintmax_t> vaultFileSize(std::string_view name) const;
    /// False for a missing file, nil for one that is not JSON.
    Value loadJsonFromVault(std::string_view name);

    /// Writes a file of the temporary directory, without a twin.
    bool saveTemporaryData(std::string_view name, const Value& value = {});

    /// Whether the key has a file or a twin to be read from.
    bool hasKey(std::string_view key) const;
    bool doesFileExist(std::string_view name, Directory directory = Directory::Documents) const;
    /// The full path of the name; nothing for a name that is refused.
    std::optional<std::filesystem::path> checkFile(std::string_view name, Directory directory) const;
    CopyResult copyFile(std::string_view source, Directory from, std::string_view target, Directory to,
                        Overwrite overwrite);
    /// True when the file is gone afterwards. A key whose twin remains comes back at its next read.
    bool deleteFile(std::string_view name, Directory directory = Directory::Documents);
    /// Removes a key for good: its file, its twin and its waiting twin writes.
    bool deleteFileAndBackup(std::string_view name, Directory directory = Directory::Documents);

    /// For the end of the run in good order: the twins that wait are written now, and from then on
    /// each save writes its twin at once.
    void endRun() { backups_.writeAllNow(); }

    /// Storage is read before anything can be shown, so the listener first hears of all damage so far.
    void onDamage(std::function<void(const Damage&)> listener);

    /// Told of the first save that fails, and again only after a later save has succeeded. Saves are
    /// made before anything can be shown, so the listener first hears of a failure so far.
    void onSaveFailure(std::function<void()> listener);

    /// Held by a caller that tells the user itself when its saves fail. Such a failure counts as told.
    class FailureToldByCaller {
    public:
        explicit FailureToldByCaller(Storage& storage) : storage_(storage) { ++storage_.callersTelling_; }
        ~FailureToldByCaller() { --storage_.callersTelling_; }
        FailureToldByCaller(const FailureToldByCaller&) = delete;
        FailureToldByCaller& operator=(const FailureToldByCaller&) = delete;

    private:
        Storage& storage_;
    };

    /// While `switchedOn` answers true, about half the JSON reads answer as if the file were missing.
    void setTesterSwitch(std::function<bool()> switchedOn) { testerSwitch_ = std::move(switchedOn); }

private:
    template <typename T>
    struct Judged {
        /// What a caller may take: a whole value, or what a damaged one leaves to go on.
        std::optional<T> value;
        bool whole = false;
    };
    template <typename T>
    using Judge = std::function<Judged<T>(const std::string& text)>;
    template <typename T>
    struct Mended {
        /// From the key, or from its twin when that mended the key.
        std::optional<std::string> text;
        Judged<T> judged;
        /// Both copies were damaged, and the key's own reading leaves nothing to go on.
        bool lost = false;
    };
    /// The one way to read a key.
    template <typename T>
    Mended<T> mendedRead(std::string_view key, const Judge<T>& judge);

    Mended<double> readNumber(std::string_view key);
    Mended<Value> readJson(std::string_view key);
    Value givenJson(std::string_view key, const Mended<Value>& read);
    /// Stores what a lost key is taken to hold.
    void reset(std::string_view key, std::string text);

    bool store(std::string_view key, std::string text);
    bool canRestore(std::string_view key) const;
    void report(Damage damage);
    void noteSave(bool written);
    bool failsForTester();
    void countLaunch();

    Files& files_;
    Lua& lua_;
    BackupQueue backups_;
    std::string healedStoryName_;
    std::function<void(const Damage&)> damageListener_;
    std::vector<Damage> unreportedDamage_;
    std::function<void()> saveFailureListener_;
    bool saveFailing_ = false;
    int callersTelling_ = 0;
    bool saveFailureUntold_ = false;
    std::function<bool()> testerSwitch_;
    Random testerDice_;
};

}  // namespace moon
