/*
 * Sends at most one request per timer tick and writes the answers into the list as they come,
 * without waiting for one before sending the next. After the last entry the ticker stops, and a
 * single later timer saves the list and sets the outcome.
 */
#include "workbench/translation_pass.h"

#include "core/translator.h"
#include "platform/log.h"
#include "script/text.h"
#include "script/utf8.h"

namespace moon::workbench {
namespace {

constexpr Milliseconds kRequestPeriod = 10ms;
constexpr Milliseconds kWaitForLastAnswers = 5s;
constexpr int kLoggedCharacters = 30;

}  // namespace

void TranslationPass::translateQuestStrings() {
    if (!book_.requireBook()) {
        outcome_ = false;
        return;
    }
    list_ = book_.loadList();
    index_ = indexByRussian(list_);
    resume();
}

void TranslationPass::togglePause() {
    if (paused_) return resume();
    // Read before the cancel: once the ticker has stopped after the last entry, a press saves but
    // does not count as a pause.
    paused_ = ticker_.pending();
    ticker_.cancel();
    if (book_.saveList(list_) && paused_) log_message("paused; space goes on");
}

void TranslationPass::resume() {
    paused_ = false;
    ticker_ = timers_.every(kRequestPeriod, lifetime_, [this] { step(); });
}

void TranslationPass::step() {
    // A repeated Russian text is requested for its last entry, the one the index holds. The lookup
    // succeeds because keep() never changes the "ru" column.
    if (next_ < list_.size()) request(index_.find(list_[next_++]["ru"])->second);
    if (next_ < list_.size()) return;
    ticker_.cancel();
    log_message("wait 5 sec before save...");
    timers_.after(kWaitForLastAnswers, lifetime_, [this] {
        log_message(std::to_string(answered_) + " of " + std::to_string(sent_) + " requests answered");
        // An answer without a translation counts too. With 3 requests and 0 answers the outcome is
        // false; with 0 requests the save alone decides.
        outcome_ = book_.saveList(list_) && (answered_ > 0 || sent_ == 0);
    });
}

void TranslationPass::request(std::size_t position) {
    const auto& [from, to] = options_.direction;
    const BookString& entry = list_[position];
    if (!entry[to].empty() && !options_.force) return;
    ++sent_;
    // An answer may come after the pass is gone, so `this` is touched only once the lifetime has
    // been checked.
    const auto onAnswer = [this, position,
                           pass = Owner(lifetime_)](const std::optional<std::string>& translation) {
        if (!pass.gone()) keep(position, translation);
    };
    service_.translateViaYandex(std::string(entry[from]), onAnswer, to);
}

void TranslationPass::keep(std::size_t position, const std::optional<std::string>& translation) {
    ++answered_;
    const std::string number = std::to_string(position + 1);
    if (!translation) return log_message(number + ": no translation");
    const std::string text = krumoReplace(*translation, "\"", "").text;
    const std::string& to = options_.direction.to;
    list_[position].set(to == "ru" ? "test" : to, text);
    log_message(number + ": " + std::string(utf8::sub(text, 1, kLoggedCharacters)));
}

}  // namespace moon::workbench
