/*
 * Finds a sample in the texts of a book's pages and answers, counts it and, when asked, replaces
 * it in place. `searchInQuest` turns away samples that cannot match and runs one `Search`, which
 * walks pages, then their answers, then the fields and nested tables of each answer. Each field
 * ends in `searchField`, where a `Matcher` does the comparing and a hit is recorded. One
 * `Patience` is shared by the whole walk, and once it is lost every loop winds down. The hits
 * found until then are still returned.
 */
#include "authoring/search/search.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "authoring/search/number_list.h"
#include "authoring/search/table_set.h"
#include "script/entry_walk.h"
#include "script/json.h"
#include "script/numbers.h"
#include "script/text.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

// Past the end of the text there is no letter, so the edge of a text bounds a word just as a space
// does.
bool letterAt(std::string_view text, std::size_t offset) {
    return offset < text.size() && utf8::isLetterOrDigit(utf8::at(text, offset).code);
}

bool letterBefore(std::string_view text, std::size_t offset) {
    return offset > 0 && utf8::isLetterOrDigit(utf8::before(text, offset).code);
}

std::string withLineFeeds(std::string_view text) {
    return krumoReplace(text, "\r\n", "\n").text;
}

// Fields of a page are matched with `EitherForm`, where a break may be "\n" or "\r\n", and those
// of an answer with `Exact`.
enum class LineBreaks { Exact, EitherForm };

/// Asks the caller whether to go on, after about a megabyte of comparisons.
class Patience {
public:
    explicit Patience(const std::function<bool()>& calledOff) : calledOff_(calledOff) {}

    /// Counts the bytes of a comparison that is about to be made.
    bool lostAfter(std::size_t work) {
        // Without a `calledOff_` the search is never lost. A sample of 9 bytes counts as 10 for
        // each place compared, so the question comes after 104858 places. A yes is final and is
        // not asked for again.
        if (lost_ || !calledOff_ || (work_ += work) < kWorkBetweenQuestions) return lost_;
        work_ = 0;
        lost_ = calledOff_();
        return lost_;
    }
    bool lost() const { return lost_; }

private:
    static constexpr std::size_t kWorkBetweenQuestions = 1 << 20;

    // Held by reference, so the caller's function must outlive the search.
    const std::function<bool()>& calledOff_;
    std::size_t work_ = 0;
    bool lost_ = false;
};

/// The sample and its replacement, for one kind of text.
class Matcher {
public:
    Matcher(const SearchParams& params, LineBreaks breaks)
        : wholeWords_(!params.partMatch), sample_(params.sample), replacement_(params.replace.value_or("")) {
        if (breaks == LineBreaks::Exact) {
            // With the whole sample as its head, the tail is empty and `endOfTail` returns its
            // offset unchanged.
            headSize_ = sample_.size();
            return;
        }
        sample_ = withLineFeeds(sample_);
        // Breaks are first brought to "\n", or a "\r\n" already in the replacement would turn into
        // "\r\r\n".
        replacement_ = krumoReplace(withLineFeeds(replacement_), "\n", "\r\n").text;
        // The sample "ab\r\ncd" becomes "ab\ncd" with a head of 2 bytes. Without a break `find`
        // gives `npos`, and the head is the whole sample.
        headSize_ = std::min(sample_.find('\n'), sample_.size());
    }

    int count(std::string_view text, Patience& patience) const {
        int count = 0;
        // Each search goes on from the end of the last match, so "aa" is counted once in "aaa".
        // The sample must not be empty: a match that ends where it starts would repeat forever.
        for (auto match = find(text, 0, patience); match; match = find(text, match->end, patience)) ++count;
        return count;
    }

    std::string replaceIn(std::string_view text, Patience& patience) const {
        std::string result;
        std::size_t copied = 0;
        for (auto match = find(text, 0, patience); match; match = find(text, copied, patience)) {
            result.append(text.substr(copied, match->start - copied)).append(replacement_);
            copied = match->end;
        }
        // If patience runs out halfway, the rest is copied as it stands and no part of the text is
        // lost.
        return result.append(text.substr(copied));
    }

private:
    struct Match {
        std::size_t start;
        std::size_t end;
    };

    // Looks for the head, then checks the tail and the word's edges at that place. A place that
    // fails moves the start by one byte only, since a true match may overlap it.
    std::optional<Match> find(std::string_view text, std::size_t from, Patience& patience) const {
        const std::string_view head(sample_.data(), headSize_);
        for (std::size_t start = utf8::findOffset(text, head, from); start != kNowhere;
             start = utf8::findOffset(text, head, start + 1)) {
            if (patience.lostAfter(sample_.size() + 1)) return std::nullopt;
            const std::size_t end = endOfTail(text, start + headSize_);
            if (end == kNowhere) continue;
            // As a whole word, "cat" is found in "cat, dog" but neither in "cats" nor in "concat".
            if (!wholeWords_ || !(letterBefore(text, start) || letterAt(text, end))) return Match{start, end};
        }
        return std::nullopt;
    }

    /// Where the sample's tail ends if it stands at that offset.
    std::size_t endOfTail(std::string_view text, std::size_t offset) const {
        for (const char byte : std::string_view(sample_).substr(headSize_)) {
            // A "\r" is stepped over only where the sample has a break, and a "\n" must still
            // follow it. The offset grows only past bytes that are there, so `substr` stays within
            // the text.
            if (byte == '\n' && text.substr(offset).starts_with('\r')) ++offset;
            if (!text.substr(offset).starts_with(byte)) return kNowhere;
            ++offset;
        }
        return offset;
    }

    bool wholeWords_;
    std::string sample_;
    std::string replacement_;
    /// The head is matched byte for byte. The tail begins at the first line break of either form.
    std::size_t headSize_ = 0;
};

/// Whether a sample can stand in the text form of a number, such as "-1.5e+20", "inf" or "nan".
bool canOccurInNumbers(std::string_view sample) {
    // A sample such as "12" passes, while "12 cats" fails and spares the walk from turning numbers
    // into text.
    return sample.find_first_not_of("0123456789+-.aefin") == std::string_view::npos;
}

/// One walk through a book, which reads every entry where it lies.
class Search {
public:
    // The lists and block names are read once here. `params` is kept by reference and `blocks_`
    // points into its strings, so it must outlive the search.
    Search(const SearchParams& params, const std::function<bool()>& calledOff)
        : params_(params),
          patience_(calledOff),
          inPages_(params, LineBreaks::EitherForm),
          inAnswers_(params, LineBreaks::Exact),
          pageList_(params.keysPages),
          answerList_(params.keysAnswers),
          searchesNumbers_(!params.replace && canOccurInNumbers(params.sample)) {
        if (!params.keysBlocks) return;
        // A block that is listed twice must not be replaced in twice.
        std::unordered_set<std::string_view> seen;
        for (const std::string& block : *params.keysBlocks) {
            // `isNew` guards tables only, so a text block visited twice would have "a" replaced by
            // "aa" end up as "aaaa".
            if (seen.insert(block).second) blocks_.push_back(block);
        }
        pageTextListed_ = seen.contains(field::text);
    }

    // Callable on a temporary only, as it moves the hits out and leaves the searched tables
    // marked.
    std::vector<SearchHit> through(const Pages& pages) && {
        PageId id = kFirstPage - 1;
        forEachListEntry(pages.table(), [&](const EntryView& page) {
            // Counted before any check, so pages that are skipped keep their numbers. An entry
            // that is not a table ends the walk.
            ++id;
            if (!page.isTable() || patience_.lost()) return false;
            // This comes before `isNew`: a table met on an unlisted page must not be marked, or it
            // would be missed on a listed page that shares it.
            if (pageList_ && !pageList_->contains(id)) return true;
            if (!isNew(page)) return true;
            if (!params_.ignorePageText && pageTextListed_) searchPage(id, page);
            if (!params_.ignoreAnswers) searchAnswers(id, page);
            return true;
        });
        return std::move(hits_);
    }

private:
    struct Place {
        PageId page;
        std::optional<int> answer;
        /// The answer's field that holds the match; none for a field of the page.
        const EntryView* block = nullptr;
    };

    // Goes through every field of the page, not just its text. Tables among them, the answers
    // included, are passed over by `searchField`.
    void searchPage(PageId id, const EntryView& page) {
        page.forEachEntry([&](const EntryView& field) {
            searchField(field, {id, std::nullopt});
            return !patience_.lost();
        });
    }

    void searchAnswers(PageId id, const EntryView& page) {
        page.visitEntry(field::answers, [&](const EntryView& answers) {
            int position = 0;
            return answers.forEachListEntry([&](const EntryView& answer) {
                if (patience_.lost()) return false;
                // Answers count from 1. One that is not a table takes a number too and, unlike
                // such a page, does not end the walk.
                ++position;
                const bool skipped = answerList_ && !answerList_->contains(position);
                if (!skipped && answer.isTable() && isNew(answer)) searchAnswer({id, position}, answer);
                return true;
            });
        });
    }

    void searchAnswer(const Place& answerPlace, const EntryView& answer) {
        const auto searchBlock = [&](const EntryView& block) {
            // The place keeps a pointer to the outermost field, so a match deep inside is reported
            // under that field's name. The pointer holds for this call only.
            searchDeep(block, {answerPlace.page, answerPlace.answer, &block}, json::kMaxDepth);
            return !patience_.lost();
        };
        if (!params_.keysBlocks) {
            answer.forEachEntry(searchBlock);
            return;
        }
        for (const std::string_view block : blocks_) {
            if (!answer.visitEntry(block, searchBlock)) return;
        }
    }

    void searchDeep(const EntryView& entry, const Place& place, int depthLeft) {
        if (!entry.isTable()) return searchField(entry, place);
        // The depth limit bounds the recursion on deep nesting, and `isNew` stops tables that
        // contain themselves.
        if (depthLeft == 0 || !isNew(entry)) return;
        entry.forEachEntry([&](const EntryView& inner) {
            searchDeep(inner, place, depthLeft - 1);
            return !patience_.lost();
        });
    }

    void searchField(const EntryView& entry, const Place& place) {
        const Matcher& matcher = place.answer ? inAnswers_ : inPages_;
        int count = 0;
        if (const ValueType type = entry.type(); type == ValueType::Text) {
            // Counted before the replacement, so the hit tells how often the sample stood in the
            // old text.
            count = matcher.count(entry.text(), patience_);
            if (count > 0 && params_.replace) entry.setText(matcher.replaceIn(entry.text(), patience_));
        } else if (type == ValueType::Number && searchesNumbers_) {
            count = matcher.count(numberToText(*entry.number()), patience_);
        }
        if (count == 0) return;
        // One hit for each field with a match, so nested texts of one block can give several hits
        // with the same name. A match in any field of a page is reported as its text.
        hits_.push_back({place.page, place.answer,
                         place.block ? place.block->keyTextForm() : std::string(field::text), count});
    }

    /// Scripts can put one table in many places, and inside itself. It is searched at the first.
    bool isNew(const EntryView& table) { return searched_.insert(table.identity()); }

    const SearchParams& params_;
    Patience patience_;
    const Matcher inPages_;
    const Matcher inAnswers_;
    const std::optional<NumberList> pageList_;
    const std::optional<NumberList> answerList_;
    /// Counting in numbers turns each into text, so it is done only where a match is possible.
    const bool searchesNumbers_;
    std::vector<std::string_view> blocks_;
    bool pageTextListed_ = true;

    TableSet searched_;
    std::vector<SearchHit> hits_;
};

}  // namespace

std::vector<SearchHit> searchInQuest(const Pages& pages, const SearchParams& params,
                                     const std::function<bool()>& calledOff) {
    // Also keeps an empty sample away from `Matcher`, in either mode.
    const bool canMatch = params.partMatch ? !params.sample.empty() : canMatchWholeWords(params.sample);
    return canMatch ? Search(params, calledOff).through(pages) : std::vector<SearchHit>();
}

bool canMatchWholeWords(std::string_view sample) {
    // Both ends must be letters or digits: "rock'n'roll" can match as a whole word, "cat!" cannot.
    return letterAt(sample, 0) && letterBefore(sample, sample.size());
}

std::vector<std::string> blockNamesIn(std::string_view text) {
    std::vector<std::string> names;
    bool inName = false;
    for (const std::string_view character : utf8::characters(text)) {
        // A name is a run of letters, digits and underscores, and a new one starts where the
        // previous character was outside: "text, my_block" gives "text" and "my_block". Repeated
        // names are kept.
        const bool wasInName = std::exchange(inName, character == "_" || letterAt(character, 0));
        if (inName && !wasInName) names.emplace_back();
        if (inName) names.back() += character;
    }
    return names;
}

}  // namespace moon
