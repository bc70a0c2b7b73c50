/*
 * Keeps values as text files in the documents directory, each with a twin that can mend it. Saves
 * of keys meet in `store`, which writes the file, notes success or failure and hands the same text
 * to `backups_`. Loads of keys go through `mendedRead`, which judges the text by the key's rule
 * and turns to the twin when it is not whole. Damage and save failures go to listeners, or wait
 * until one is set. Files from the bundle and the temporary directory are read and written without
 * this mending.
 */
#include "core/storage.h"

#include <algorithm>
#include <utility>

#include "core/settings.h"
#include "core/stored_keys.h"
#include "platform/log.h"
#include "script/json.h"
#include "script/lua.h"
#include "script/numbers.h"
#include "script/tables.h"

namespace moon {
namespace {

// A key that contains this text anywhere, not just at its end, counts as a twin and gets none of
// its own.
constexpr std::string_view kTwinSuffix = "_backup";

bool contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::string twinOf(std::string_view key) {
    return std::string(key).append(kTwinSuffix);
}

// Nil and false are both stored as "0", so a load cannot tell them apart.
std::string storedText(const Value& value) {
    return value.truthy() ? value.textForm() : "0";
}

// Empty only when the text does not parse. A text that parses to a false value still gives a
// filled optional.
std::optional<Value> decoded(Lua& lua, std::string_view text) {
    json::Decoded result = json::read(lua, text, json::Form::Escaped);
    if (result.error) return std::nullopt;
    return std::make_optional(std::move(result.value));
}

}  // namespace

Storage::Storage(Files& files, Timers& timers, Lua& lua, const Settings& settings)
    : files_(files),
      lua_(lua),
      backups_(files, timers),
      healedStoryName_(storyNameOf(settings.healedVariablesBook)) {
    // Comes last because it loads and saves through the members set above. No listener exists yet,
    // so damage or a failed save found here is kept for `onDamage` and `onSaveFailure`.
    countLaunch();
}

bool Storage::saveData(std::string_view key, const Value& value) {
    return store(key, storedText(value));
}

bool Storage::saveJson(std::string_view key, const Value& value) {
    return store(key, json::encode(value));
}

// The answer speaks of the key's own file only; what becomes of the twin is not part of it.
bool Storage::store(std::string_view key, std::string text) {
    const bool written = files_.write(Directory::Documents, key, text);
    // A refused name is the caller's fault, not the disk's, and has no twin.
    if (!isValidFileName(key)) return written;
    noteSave(written);
    if (!contains(key, kTwinSuffix)) backups_.backupControl(twinOf(key), std::move(text));
    return written;
}

// Reads the key and, if `judge` does not find it whole, its twin. A whole twin is returned and
// written over the key. If the twin is no better, the key's own reading is returned, with whatever
// value could still be taken from it.
template <typename T>
Storage::Mended<T> Storage::mendedRead(std::string_view key, const Judge<T>& judge) {
    const auto read = [this, &judge](std::string_view name) {
        Mended<T> reading{.text = files_.read(Directory::Documents, name)};
        if (reading.text) reading.judged = judge(*reading.text);
        return reading;
    };
    Mended<T> own = read(key);
    // A missing file is not whole either, so a key whose twin is still there is brought back from
    // it.
    if (own.judged.whole || !canRestore(key)) return own;

    Mended<T> twin = read(twinOf(key));
    report({.key = std::string(key), .twinDamaged = !twin.judged.whole});
    if (!twin.judged.whole) {
        // Set only when neither copy is whole and the key's own text gave no value. The loads with
        // a default then overwrite the key, while a flawed but usable value stays as it is.
        own.lost = !own.judged.value;
        return own;
    }
    // Left damaged, the key would bring the notice at every read until its next save. A failure here
    // leaves it so, and the twin mends it again.
    static_cast<void>(files_.write(Directory::Documents, key, *twin.text));
    return twin;
}

std::optional<std::string> Storage::loadData(std::string_view key) {
    const KeyRule rule = ruleOf(key);
    return mendedRead<std::string>(key,
                                   [&rule](const std::string& text) -> Judged<std::string> {
                                       const bool whole = holdsText(rule, text);
                                       // A blank text is still a text; a damaged number is nothing to go on.
                                       if (!whole && rule.kind == KeyRule::Kind::Number) return {};
                                       return {.value = text, .whole = whole};
                                   })
        .judged.value;
}

Storage::Mended<double> Storage::readNumber(std::string_view key) {
    const KeyRule rule = ruleOf(key);
    return mendedRead<double>(key, [&rule](const std::string& text) -> Judged<double> {
        const auto number = storedNumber(rule, text);
        return {.value = number, .whole = number.has_value()};
    });
}

std::optional<double> Storage::loadNumber(std::string_view key) {
    return readNumber(key).judged.value;
}

double Storage::loadNumber(std::string_view key, double fallback) {
    const Mended<double> read = readNumber(key);
    // With a fallback of 5 and both copies damaged, 5 is stored and returned. A key that has
    // neither file gives 5 too, but nothing is written.
    if (read.lost) reset(key, storedText(fallback));
    return read.judged.value.value_or(fallback);
}

Storage::Mended<Value> Storage::readJson(std::string_view key) {
    const KeyRule rule = ruleOf(key);
    return mendedRead<Value>(key, [this, &rule](const std::string& text) -> Judged<Value> {
        auto value = decoded(lua_, text);
        if (!value) return {};
        switch (holdingOf(rule, text, *value)) {
            case Holding::Whole: return {.value = std::move(value), .whole = true};
            // What the typed views can take from it is more than nothing.
            case Holding::Flawed: return {.value = std::move(value)};
            case Holding::Useless: break;
        }
        return {};
    });
}

// False stands for a missing file or a failure played for the tester, nil for a text that gave no
// value. The two variable tables of the configured book get their number keys back on the way out.
Value Storage::givenJson(std::string_view key, const Mended<Value>& read) {
    if (!read.text || failsForTester()) return false;
    if (!read.judged.value) return {};
    const bool healed = key == healedStoryName_ + "vars" || key == healedStoryName_ + "globalVars";
    return healed ? heal_json_string_keys(*read.judged.value) : *read.judged.value;
}

Value Storage::loadJson(std::string_view key) {
    return givenJson(key, readJson(key));
}

Table Storage::loadTable(std::string_view key) {
    const Mended<Value> read = readJson(key);
    // Goes by the real reading, before `givenJson` can play a failure, so the tester switch never
    // causes a reset.
    if (read.lost) reset(key, json::encode(lua_.newTable()));
    const Table stored = givenJson(key, read).asTable();
    // False and nil are no tables, so the caller gets a new empty one. It is not stored until the
    // caller saves it.
    return stored ? stored : lua_.newTable();
}

void Storage::reset(std::string_view key, std::string text) {
    // Left damaged, both copies would bring the notice at every start.
    log_message("reset " + std::string(key) + " to " + text);
    // Going through `store` renews the twin as well as the key.
    static_cast<void>(store(key, std::move(text)));
}

std::optional<std::string> Storage::loadDataFromResource(std::string_view path) const {
    return files_.read(Directory::Bundle, path);
}

std::optional<std::string> Storage::loadDataFromVault(std::string_view name) const {
    return loadDataFromResource("vault/" + std::string(name));
}

std::optional<std::uintmax_t> Storage::vaultFileSize(std::string_view name) const {
    return files_.size(Directory::Bundle, "vault/" + std::string(name));
}

Value Storage::loadJsonFromVault(std::string_view name) {
    const auto text = loadDataFromVault(name);
    if (!text || failsForTester()) return false;
    return json::decode(lua_, *text);
}

bool Storage::saveTemporaryData(std::string_view name, const Value& value) {
    return files_.write(Directory::Temporary, name, storedText(value));
}

// The twin counts too, because a load can restore the key from it.
bool Storage::hasKey(std::string_view key) const {
    return doesFileExist(key) || doesFileExist(twinOf(key));
}

bool Storage::doesFileExist(std::string_view name, Directory directory) const {
    return files_.exists(directory, name);
}

std::optional<std::filesystem::path> Storage::checkFile(std::string_view name, Directory directory) const {
    return files_.pathOf(directory, name);
}

CopyResult Storage::copyFile(std::string_view source, Directory from, std::string_view target, Directory to,
                             Overwrite overwrite) {
    if (!files_.exists(from, source)) return CopyResult::NoSource;
    // A missing source is answered first, even when the target exists as well.
    if (overwrite == Overwrite::No && files_.exists(to, target)) return CopyResult::TargetExists;
    return files_.copy(from, source, to, target) ? CopyResult::Copied : CopyResult::Failed;
}

bool Storage::deleteFile(std::string_view name, Directory directory) {
    return files_.remove(directory, name);
}

bool Storage::deleteFileAndBackup(std::string_view name, Directory directory) {
    const std::string twin = twinOf(name);
    // A twin text still held by `backups_` must not be written after the deletion, or the key
    // could come back.
    if (directory == Directory::Documents) backups_.drop(twin);
    // The twin goes first: left alone by a crash, it would bring the key back as damaged.
    const bool twinGone = !files_.exists(directory, twin) || deleteFile(twin, directory);
    // If the twin cannot be removed, the key is left in place and the answer is false.
    return twinGone && deleteFile(name, directory);
}

void Storage::onDamage(std::function<void(const Damage&)> listener) {
    damageListener_ = std::move(listener);
    // The waiting list is emptied before the reports go out. With an empty listener `report` puts
    // them back, which would otherwise change the list while it is being walked.
    for (Damage& damage : std::exchange(unreportedDamage_, {})) report(std::move(damage));
}

void Storage::onSaveFailure(std::function<void()> listener) {
    saveFailureListener_ = std::move(listener);
    // However many saves failed before, one flag holds them, so the new listener is called once.
    if (std::exchange(saveFailureUntold_, false)) saveFailureListener_();
}

void Storage::noteSave(bool written) {
    // A spell of failures is told once, at its start: a full disk fails every save after the first.
    const bool wasFailing = std::exchange(saveFailing_, !written);
    // For saves that fail, fail, succeed and fail, the first and the fourth are told. While
    // `callersTelling_` is above zero nothing is told, but the spell still counts as begun.
    if (written || wasFailing || callersTelling_ > 0) return;
    if (saveFailureListener_) {
        saveFailureListener_();
    } else {
        saveFailureUntold_ = true;
    }
}

// Says whether a damaged key may be mended: its rule must allow it and the twin must exist. Twins
// are excluded, so mending never looks for the twin of a twin.
bool Storage::canRestore(std::string_view key) const {
    return isValidFileName(key) && !contains(key, kTwinSuffix) && ruleOf(key).restorable &&
           files_.exists(Directory::Documents, twinOf(key));
}

void Storage::report(Damage damage) {
    if (damageListener_) {
        damageListener_(damage);
    } else {
        unreportedDamage_.push_back(std::move(damage));
    }
}

bool Storage::failsForTester() {
    // The dice is rolled only while the switch is set and on.
    return testerSwitch_ && testerSwitch_() && testerDice_.between(1, 100) > 49;
}

void Storage::countLaunch() {
    // The first launch finds nothing, logs 1 and stores 2; the next logs 2. A count that cannot be
    // read starts again at 1, and the save below replaces it.
    const double launch = loadNumber("launchNum").value_or(1);
    const std::string rule(30, '-');
    log_message(rule);
    log_message("launch sequence number " + numberToText(launch));
    log_message(rule);
    saveData("launchNum", launch + 1);
}

}  // namespace moon
