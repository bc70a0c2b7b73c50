#pragma once

#include <optional>

#include "platform/timers.h"
#include "workbench/book_workbench.h"

namespace moon {
class TranslationService;
}

namespace moon::workbench {

/// Fills one column of a book's list by machine translation, one request every 10 ms.
class TranslationPass {
public:
    struct Options {
        Direction direction;
        /// Also translates the entries whose column is filled.
        bool force = false;
    };

    TranslationPass(BookWorkbench& book, TranslationService& service, Timers& timers, Options options)
        : book_(book), service_(service), timers_(timers), options_(std::move(options)) {}

    void translateQuestStrings();

    /// Pauses and saves what has arrived, or goes on.
    void togglePause();

    /// Nothing while the pass is under way; then whether the service answered and the list was saved.
    std::optional<bool> outcome() const { return outcome_; }

private:
    void resume();
    void step();
    void request(std::size_t position);
    void keep(std::size_t position, const std::optional<std::string>& translation);

    BookWorkbench& book_;
    TranslationService& service_;
    Timers& timers_;
    Options options_;
    StringList list_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::size_t next_ = 0;
    int sent_ = 0;
    int answered_ = 0;
    Timer ticker_;
    bool paused_ = false;
    std::optional<bool> outcome_;
    Lifetime lifetime_;
};

}  // namespace moon::workbench
