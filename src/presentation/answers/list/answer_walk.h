#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "engine/page.h"

namespace moon {

/// Hands out copies of pages' answers in order, with those of an included page right after the answer
/// that includes it. The walk always ends: no page is included from within itself, and inclusions
/// stop at `kMaxEntries`.
class AnswerWalk {
public:
    static constexpr std::size_t kMaxEntries = 10'000;

    explicit AnswerWalk(Pages pages) : pages_(std::move(pages)) {}

    // For both, an id that is no number above 0, or names no page, brings nothing.

    /// Puts a page's answers at the end.
    void add(const Value& pageId);
    /// Puts a page's answers next, on behalf of the answer handed out last.
    void include(const Value& pageId);

    std::optional<Answer> next();

private:
    /// A page whose answers have been taken, and the source of the answer that included it.
    struct Source {
        PageId page;
        std::optional<std::size_t> parent;
    };
    struct Waiting {
        Answer answer;
        std::size_t source;
    };

    std::vector<Waiting> take(PageId page, std::optional<std::size_t> parent);
    bool isOnChain(PageId page) const;

    Pages pages_;
    std::vector<Source> sources_;
    std::deque<Waiting> waiting_;
    std::optional<std::size_t> current_;
    std::size_t taken_ = 0;
};

}  // namespace moon
