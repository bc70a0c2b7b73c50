#pragma once

#include <string_view>

#include "engine/ports.h"
#include "script/value.h"

namespace moon {

class AnswerTimers;
class DownloadQueue;
class History;
class PartedList;
class Sounds;
class Variables;
struct Core;

/// Each kind empties the history and the local variables and returns to the main thread.
enum class Restart {
    /// An answer that leads to page 1, or page 1 with hardly any history. Nothing else changes.
    PlayThrough,
    /// A script's `showPage` of page 1, or "Начать с начала": also ends the book's sounds, downloads,
    /// updates and right menu.
    FromBeginning,
    /// The author's reset: also empties the global variables but the eternal ones, the answer timers
    /// and the all-time set.
    GlobalHistory,
    /// The reader's reset in the side menu: all of the above.
    WholeProgress,
};

/// How far the reader has come in the open book, as one thing that is loaded, saved and restarted.
class Progress {
public:
    struct Needs {
        Core& core;
        const Ports& ports;
        OpenBook& book;
        Variables& variables;
        History& history;
        Sounds& sounds;
        AnswerTimers& answerTimers;
        DownloadQueue& downloadQueue;
    };
    explicit Progress(Needs needs) : in_(needs) {}

    /// Reads the history, both sets, the variables, the declared sounds, the answer timers and the
    /// paid answers from the device. Whatever is not stored is empty.
    void loadReadingState();
    /// Reads the current page and the thread.
    void loadPosition();
    /// Reads the all-time set and the paid answers into the profile.
    void loadProfileLists();

    // These write nothing while no book is open.

    /// Writes the position, the history, both sets and the variables.
    void save();
    void savePagesStack();
    void saveVariables();

    /// The page show that follows saves the emptied state.
    void restart(Restart kind);
    /// Ends the book's music, downloads, updates and right menu, and forgets nothing.
    void stopEffects();

    /// The live tables that make a save slot, in one record.
    Table snapshot() const;
    /// Takes over a copy of such a record; of its global variables, only the system's. False, with
    /// nothing changed, when it holds no history.
    [[nodiscard]] bool restore(const Value& slot);

    /// Adds the page to the all-time set. A page other than 1 that was not in it earns experience.
    void noteVisit(const Value& page);
    /// A number in the global variable `tab` becomes the reading thread.
    void takeThreadFromVariable();
    /// Rebuilds the right side menu from the page that the global variable `side_menu` names.
    void drawRightSideMenu();

    /// A variable of any book, by the name that an author writes, as this device last saved it.
    Value storedVariable(std::string_view book, std::string_view name) const;

private:
    Table loadTable(KeySuffix suffix) const;
    Table loadPagesStack() const;
    PartedList historyFiles() const;
    void saveTable(KeySuffix suffix, const Table& table);
    void endEffects();
    void forgetEverything();

    Needs in_;
};

}  // namespace moon
