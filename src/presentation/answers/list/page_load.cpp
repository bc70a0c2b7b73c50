/*
 * Goes through a page's answers twice, filling the caller's list on the way. The first pass reads
 * a queue of sources that can grow while it is read, because a run field includes further pages,
 * and it does the calculations in that order, appending one entry per answer. The second pass
 * revisits the finished entries for merges, rooms and widget display, once later answers have had
 * their say. Scripts, sounds, timers, calculations, merges and rooms act for a reader only.
 */
#include "presentation/answers/list/page_load.h"

#include "core/core.h"
#include "core/ui/paint_values.h"
#include "engine/answer_caption.h"
#include "engine/engine.h"
#include "presentation/answers/clock/rooms.h"
#include "presentation/answers/clock/timer_locks.h"
#include "presentation/answers/list/answer_walk.h"

namespace moon {
namespace {

bool hasScript(const Answer& answer) {
    return answer.has(field::lua_if) || answer.has(field::lua_do) || answer.has(field::lua_text);
}

/// Two passes over a page's answers. The second sees the variables as all calculations left them.
class PageLoad {
public:
    // Keeps references to the options and the list, so the object must not outlive the call that
    // supplies them.
    PageLoad(Engine& engine, const ShowPageOptions& options, AnswerList& list)
        : engine_(engine), options_(options), list_(list) {}

    PageContent run(PageId page) {
        queueAnswers(page);
        while (const auto answer = walk_.next()) firstPass(*answer);
        // Only after the first pass is it known that no answer, included ones too, has a script.
        // Author mode leaves scriptSeen_ false, so a page shown there stores "0" as well.
        if (!scriptSeen_) storeScriptMark("0");
        for (AnswerListEntry& entry : list_.entries) secondPass(entry);
        return content_;
    }

private:
    /// Evaluated afresh every time, since each step may have changed the variables.
    bool holds(const Answer& answer) const { return engine_.conditions.checkAllConditions(answer); }
    bool applies(const Answer& answer, Field field) const { return answer.has(field) && holds(answer); }

    void queueAnswers(PageId page) {
        if (!reader_ || page == kFirstPage) return walk_.add(page);
        const std::string before = sysvar::inThread(sysvar::autorun, engine_.book.tab);
        const std::string after = sysvar::inThread(sysvar::autorun_after, engine_.book.tab);
        // The lookups mirror each other around the page: get, global, page, global, get. What the
        // autorun sources calculate is therefore there for the page's answers, and the sources
        // after it see what the page did.
        for (const Value& source : {variables_.get(before), variables_.global(before), Value(page),
                                    variables_.global(after), variables_.get(after)}) {
            walk_.add(source);
        }
    }

    void firstPass(const Answer& answer) {
        AnswerListEntry entry{.answer = answer, .regular = true};
        list_.hasUpdate |= answer.has(field::update);
        if (reader_) {
            noteScript(answer);
            declareSounds(answer);
            // Condition and operand are read before this answer's own calculation below, so
            // variables that it sets there cannot steer its own run field.
            if (applies(answer, field::run)) walk_.include(variables_.operand(answer.first(field::run)));
            declareTimers(engine_.answerTimers, answer);
            entry.inactiveTimer = isLocked(engine_.answerTimers, answer);
            if (answer.isCalculation()) calculate(answer);
        }
        // Declared in the first pass and shown in the second, so an answer can show a widget that
        // a later answer declares.
        if (applies(answer, field::widget)) declareWidgets(answer.list(field::widget));
        list_.entries.push_back(std::move(entry));
    }

    void secondPass(AnswerListEntry& entry) {
        const Answer& answer = entry.answer;
        if (reader_) {
            entry.activeUpdate = applies(answer, field::update);
            // A merge may calculate too, so the room condition below and the entries after this
            // one see its changes.
            if (applies(answer, field::merge)) merge(answer);
            if (applies(answer, field::room)) openRoom(engine_, answer);
        }
        if (applies(answer, field::widget_show)) showWidgets(answer.list(field::widget_show));
    }

    /// Stored before the script runs, so that an author whose script hangs the app can reopen the
    /// book in author mode.
    void noteScript(const Answer& answer) {
        if (scriptSeen_ || !hasScript(answer)) return;
        scriptSeen_ = true;
        storeScriptMark("1");
    }

    void storeScriptMark(std::string_view mark) const {
        Storage& storage = engine_.core.storage;
        // Runs on page loads, so storage is written only when the mark differs.
        if (storage.loadData(book_key::last::RFLC) != mark) storage.saveData(book_key::last::RFLC, mark);
    }

    void declareSounds(const Answer& answer) const {
        const Table declared = answer.list(field::initSounds);
        if (!declared || engine_.core.profile.disableMusic()) return;
        auto& soundsData = engine_.sounds.soundsData;
        const auto before = soundsData;
        // Name and link alternate from index 1. With three values, only k = 1 is read and the name
        // left over is dropped.
        for (int k = 1; k < declared.size(); k += 2) {
            const auto name = declared[k].toText();
            const auto link = declared[k + 1].asText();
            if (name && link) soundsData[*name] = *link;
        }
        // The comparison with the copy saves a write when the answer only repeats what is already
        // declared.
        if (soundsData != before) engine_.sounds.saveSoundsData();
    }

    void calculate(const Answer& answer) {
        if (!engine_.core.edition.isOldAndroid() && applies(answer, field::contentList)) {
            content_.settings = answer.copy();
            // Each addition puts a blank in front: "a" and then "b" give " a" and then " a b".
            content_.contentList = content_.contentList.value_or("") + " " +
                                   answer.first(field::contentList).toText().value_or("");
        }
        // The condition is checked again here because it also governs answers without a content
        // list. Under noCalc, only answers with super_calculate still calculate.
        if (holds(answer) && (!options_.noCalc || answer.has(field::super_calculate))) {
            engine_.operators.calculateVars(answer);
        }
    }

    void merge(const Answer& answer) const {
        // Calculates first, so that the text shows the results. Here super_calculate makes no
        // exception to noCalc. A scripted text replaces both the answer's text and its variables'
        // text.
        if (!options_.noCalc) engine_.operators.calculateVars(answer);
        const auto scripted = getLuaText(answer, engine_.sandbox);
        list_.mergedText +=
            scripted ? *scripted : answer.text() + addVarShowText(answer, variables_, engine_.core.Rus);
    }

    void declareWidgets(const Table& triples) const {
        // Groups of three from index 1: id, link, text. Six values give k = 1 and 4.
        for (int k = 1; k <= triples.size(); k += 3) {
            const auto id = triples[k].toText();
            if (!id) continue;
            variables_.setGlobal(sysvar::widgetLink(*id), triples[k + 1]);
            variables_.setGlobal(sysvar::widgetText(*id), triples[k + 2]);
        }
    }

    void showWidgets(const Table& pairs) const {
        for (int k = 1; k <= pairs.size(); k += 2) {
            const auto id = pairs[k].toText();
            if (!id) continue;
            const std::string link = variables_.global(sysvar::widgetLink(*id)).asText().value_or("");
            const auto caption = variables_.global(sysvar::widgetText(*id)).toText();
            // A widget without an image link or without a text is skipped, and the remaining pairs
            // are still shown.
            if (!isImageLink(link) || !caption) continue;
            list_.widgets.push_back({*id, pairs[k + 1].toText().value_or(""), link, *caption});
        }
    }

    // Must stay above variables_, reader_ and walk_, whose initialisers read it.
    Engine& engine_;
    const ShowPageOptions& options_;
    AnswerList& list_;
    Variables& variables_ = engine_.variables;
    const bool reader_ = !engine_.book.canEdit;

    AnswerWalk walk_{engine_.book.pages()};
    PageContent content_;
    bool scriptSeen_ = false;
};

}  // namespace

PageContent loadPageAnswers(Engine& engine, PageId page, const ShowPageOptions& options, AnswerList& list) {
    return PageLoad(engine, options, list).run(page);
}

}  // namespace moon
