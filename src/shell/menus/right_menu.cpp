#include "shell/menus/right_menu.h"

#include <unordered_set>

#include "core/main.h"
#include "core/ui/paint_values.h"
#include "engine/answer_target.h"
#include "engine/conditions.h"
#include "engine/operators.h"
#include "engine/pipeline.h"
#include "engine/variables.h"

namespace moon {
namespace {

constexpr std::size_t kMaxEntries = 10'000;

/// Collects the answers that a page offers now, with those of the pages that it pulls in by `run`.
class OfferedAnswers {
public:
    explicit OfferedAnswers(Main& m) : m(m) {}

    std::vector<Answer> of(const Value& pageId) && {
        include(pageId);
        return std::move(offered_);
    }

private:
    void include(const Value& pageId) {
        const PageId page = pageId.asInt().value_or(0);
        if (entries_ == kMaxEntries || !chain_.insert(page).second) return;
        std::vector<Answer> copies = m.book.pages().copyAnswers(pageId);
        copies.resize(std::min(copies.size(), kMaxEntries - entries_));
        entries_ += copies.size();
        for (const Answer& answer : copies) consider(answer);
        chain_.erase(page);
    }

    void consider(const Answer& answer) {
        if (!m.conditions.checkAllConditions(answer)) return;
        if (answer.has(field::run) && !m.book.canEdit) {
            include(m.variables.operand(answer.first(field::run)));
        } else if (!answer.isCalculation()) {
            offered_.push_back(answer);
        }
    }

    Main& m;
    std::vector<Answer> offered_;
    std::unordered_set<PageId> chain_;
    std::size_t entries_ = 0;
};

std::string linkIn(const Answer& answer, Field field) {
    return answer.first(field).asText().value_or("");
}

std::optional<Color> backgroundColor(const Answer& answer) {
    const Table list = answer.list(field::bg_color);
    if (!list) return std::nullopt;
    const auto component = [&](int position) { return list[position].toNumber().value_or(0); };
    return Color{component(1), component(2), component(3)};
}

}  // namespace

void RightMenu::drawRightSideMenu(const Value& pageId) {
    if (!pageId.truthy()) return;
    if (!m.book.page(pageId.asInt().value_or(0)).hasAnswers()) return reset();

    MenuRows rows;
    for (const Answer& answer : OfferedAnswers(m).of(pageId)) rows.push_back(rowOf(answer));
    empty_ = false;
    setRows(std::move(rows));
}

void RightMenu::reset() {
    empty_ = true;
    setRows({});
}

MenuRow RightMenu::rowOf(const Answer& answer) const {
    MenuRow row{.text = answer.text(),
                .icon = linkIn(answer, field::answerIcon),
                .listener = [this, answer] { take(answer); },
                .img = linkIn(answer, field::answerImage),
                .bg_img = linkIn(answer, field::bgAnswerImage),
                .bg_color = backgroundColor(answer),
                .inactive = answer.has(field::comment)};
    row.text_color = toColor(answer.get(field::text_color)).value_or(row.text_color);
    return row;
}

void RightMenu::take(const Answer& answer) const {
    m.operators.calculateVars(answer);
    if (answer.has(field::no_transition)) return;
    m.pipeline.showPageNew({.id = targetOf(answer, m.book, m.history, m.variables),
                            .previous_id = m.book.currentPage,
                            .zr_transition = Arrival::Rect});
}

}  // namespace moon
