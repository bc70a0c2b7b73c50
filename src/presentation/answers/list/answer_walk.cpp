/*
 * Hands out answers from a queue that grows at both ends: added pages go to the back, included
 * ones to the front. Each waiting answer knows its source, and sources link to their parents,
 * which is how a page that would include itself is found.
 */
#include "presentation/answers/list/answer_walk.h"

#include <algorithm>

namespace moon {

void AnswerWalk::add(const Value& pageId) {
    const auto page = pageId.asInt();
    if (!page) return;
    const std::vector<Waiting> answers = take(*page, std::nullopt);
    waiting_.insert(waiting_.end(), answers.begin(), answers.end());
    taken_ += answers.size();
}

void AnswerWalk::include(const Value& pageId) {
    const auto page = pageId.asInt();
    if (!page || taken_ >= kMaxEntries || isOnChain(*page)) return;
    std::vector<Waiting> answers = take(*page, current_);
    // Only what fits is kept: with 9,990 taken, a page of 25 answers brings 10.
    answers.resize(std::min(answers.size(), kMaxEntries - taken_));
    waiting_.insert(waiting_.begin(), answers.begin(), answers.end());
    taken_ += answers.size();
}

std::optional<Answer> AnswerWalk::next() {
    if (waiting_.empty()) return std::nullopt;
    const Waiting first = waiting_.front();
    waiting_.pop_front();
    current_ = first.source;
    return first.answer;
}

std::vector<AnswerWalk::Waiting> AnswerWalk::take(PageId page, std::optional<std::size_t> parent) {
    std::vector<Waiting> answers;
    // sources_.size() is the index that the push after the loop will fill.
    for (Answer& copy : pages_.copyAnswers(page)) answers.push_back({std::move(copy), sources_.size()});
    sources_.push_back({page, parent});
    return answers;
}

bool AnswerWalk::isOnChain(PageId page) const {
    for (auto source = current_; source; source = sources_[*source].parent) {
        if (sources_[*source].page == page) return true;
    }
    return false;
}

}  // namespace moon
