#include "authoring/search/search.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "authoring/search/number_list.h"
#include "script/json.h"
#include "script/numbers.h"
#include "script/text.h"
#include "script/utf8.h"

namespace moon {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

bool letterAt(std::string_view text, std::size_t offset) {
    return offset < text.size() && utf8::isLetterOrDigit(utf8::at(text, offset).code);
}

bool letterBefore(std::string_view text, std::size_t offset) {
    return offset > 0 && utf8::isLetterOrDigit(utf8::before(text, offset).code);
}

std::string withLineFeeds(std::string_view text) {
    return krumoReplace(text, "\r\n", "\n").text;
}

enum class LineBreaks { Exact, EitherForm };

/// Asks the caller whether to go on, after about a megabyte of comparisons.
class Patience {
public:
    explicit Patience(const std::function<bool()>& calledOff) : calledOff_(calledOff) {}

    /// Counts the bytes of a comparison that is about to be made.
    bool lostAfter(std::size_t work) {
        if (lost_ || !calledOff_ || (work_ += work) < kWorkBetweenQuestions) return lost_;
        work_ = 0;
        lost_ = calledOff_();
        return lost_;
    }
    bool lost() const { return lost_; }

private:
    static constexpr std::size_t kWorkBetweenQuestions = 1 << 20;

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
            headSize_ = sample_.size();
            return;
        }
        sample_ = withLineFeeds(sample_);
        replacement_ = krumoReplace(withLineFeeds(replacement_), "\n", "\r\n").text;
        headSize_ = std::min(sample_.find('\n'), sample_.size());
    }

    int count(std::string_view text, Patience& patience) const {
        int count = 0;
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
        return result.append(text.substr(copied));
    }

private:
    struct Match {
        std::size_t start;
        std::size_t end;
    };

    std::optional<Match> find(std::string_view text, std::size_t from, Patience& patience) const {
        const std::string_view head(sample_.data(), headSize_);
        for (std::size_t start = utf8::findOffset(text, head, from); start != kNowhere;
             start = utf8::findOffset(text, head, start + 1)) {
            if (patience.lostAfter(sample_.size() + 1)) return std::nullopt;
            const std::size_t end = endOfTail(text, start + headSize_);
            if (end == kNowhere) continue;
            if (!wholeWords_ || !(letterBefore(text, start) || letterAt(text, end))) return Match{start, end};
        }
        return std::nullopt;
    }

    /// Where the sample's tail ends if it stands at that offset.
    std::size_t endOfTail(std::string_view text, std::size_t offset) const {
        for (const char byte : std::string_view(sample_).substr(headSize_)) {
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

/// One walk through a book.
class Search {
public:
    Search(const SearchParams& params, const std::function<bool()>& calledOff)
        : params_(params),
          patience_(calledOff),
          inPages_(params, LineBreaks::EitherForm),
          inAnswers_(params, LineBreaks::Exact),
          pageList_(params.keysPages),
          answerList_(params.keysAnswers) {
        if (!params.keysBlocks) return;
        // A block that is listed twice must not be replaced in twice.
        std::unordered_set<std::string_view> seen;
        for (const std::string& block : *params.keysBlocks) {
            if (seen.insert(block).second) blocks_.push_back(block);
        }
        pageTextListed_ = seen.contains(field::text);
    }

    std::vector<SearchHit> through(const Pages& pages) && {
        for (PageId id = kFirstPage; pages.has(id) && !patience_.lost(); ++id) {
            if (pageList_ && !pageList_->contains(id)) continue;
            const Page page = pages.page(id);
            if (!isNew(page.table())) continue;
            if (!params_.ignorePageText && pageTextListed_) searchPage(id, page);
            if (!params_.ignoreAnswers) searchAnswers(id, page);
        }
        return std::move(hits_);
    }

private:
    struct Place {
        PageId page;
        std::optional<int> answer;
        std::string_view block;
    };

    void searchPage(PageId id, const Page& page) {
        for (const TableEntry& entry : page.table().entries()) {
            searchField(page.table(), entry, {id, std::nullopt, field::text});
        }
    }

    void searchAnswers(PageId id, const Page& page) {
        int position = 0;
        for (const Answer& answer : page.answers()) {
            if (patience_.lost()) return;
            ++position;
            if ((answerList_ && !answerList_->contains(position)) || !isNew(answer.table())) continue;
            for (const TableEntry& entry : fieldsOf(answer)) {
                searchDeep(answer.table(), entry, {id, position, entry.key.textForm()}, json::kMaxDepth);
            }
        }
    }

    std::vector<TableEntry> fieldsOf(const Answer& answer) const {
        if (!params_.keysBlocks) return answer.table().entries();
        std::vector<TableEntry> fields;
        for (const std::string_view block : blocks_) fields.push_back({block, answer.get(block)});
        return fields;
    }

    void searchDeep(const Table& holder, const TableEntry& entry, const Place& place, int depthLeft) {
        if (!entry.value.isTable()) return searchField(holder, entry, place);
        const Table nested = entry.value.asTable();
        if (depthLeft == 0 || !isNew(nested)) return;
        for (const TableEntry& inner : nested.entries()) searchDeep(nested, inner, place, depthLeft - 1);
    }

    void searchField(const Table& holder, const TableEntry& entry, const Place& place) {
        const Matcher& matcher = place.answer ? inAnswers_ : inPages_;
        int count = 0;
        if (entry.value.isText()) {
            count = matcher.count(entry.value.view(), patience_);
            if (count > 0 && params_.replace)
                holder.set(entry.key, matcher.replaceIn(entry.value.view(), patience_));
        } else if (const auto number = entry.value.asNumber(); number && !params_.replace) {
            count = matcher.count(numberToText(*number), patience_);
        }
        if (count > 0) hits_.push_back({place.page, place.answer, std::string(place.block), count});
    }

    /// Scripts can put one table in many places, and inside itself. It is searched at the first.
    bool isNew(const Table& table) { return searched_.insert(table.identity()).second; }

    const SearchParams& params_;
    Patience patience_;
    const Matcher inPages_;
    const Matcher inAnswers_;
    const std::optional<NumberList> pageList_;
    const std::optional<NumberList> answerList_;
    std::vector<std::string_view> blocks_;
    bool pageTextListed_ = true;

    std::unordered_set<const void*> searched_;
    std::vector<SearchHit> hits_;
};

}  // namespace

std::vector<SearchHit> searchInQuest(const Pages& pages, const SearchParams& params,
                                     const std::function<bool()>& calledOff) {
    const bool canMatch = params.partMatch ? !params.sample.empty() : canMatchWholeWords(params.sample);
    return canMatch ? Search(params, calledOff).through(pages) : std::vector<SearchHit>();
}

bool canMatchWholeWords(std::string_view sample) {
    return letterAt(sample, 0) && letterBefore(sample, sample.size());
}

std::vector<std::string> blockNamesIn(std::string_view text) {
    std::vector<std::string> names;
    bool inName = false;
    for (const std::string_view character : utf8::characters(text)) {
        const bool wasInName = std::exchange(inName, character == "_" || letterAt(character, 0));
        if (inName && !wasInName) names.emplace_back();
        if (inName) names.back() += character;
    }
    return names;
}

}  // namespace moon
