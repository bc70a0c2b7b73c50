/*
 * Decides the colours, icon and marks of an answer button from its entry, without drawing.
 * `lookOf` starts from a plain day or night look and lets later steps overwrite earlier ones, so
 * the order of its steps is the order of precedence. `leadsNowhere` and `targetMark` look at the
 * entry's target instead, one to judge it and one to name it after the caption.
 */
#include "presentation/answers/button/button_look.h"

#include "engine/history.h"

namespace moon {
namespace {

constexpr Color kInk{0, 0, 0.2};
constexpr Color kNightInk = Color::grey(0.85);

constexpr Gradient across(Color from, Color to) {
    return {from, to, Direction::Right};
}

constexpr Gradient kPlate = across(Color::grey(0.85), Color::grey(0.95));
constexpr Gradient kNightPlate = across(Color::grey(0.15), Color::grey(0.3));
constexpr Gradient kControlPlate = across(Color::grey(0.75), Color::grey(0.85));
constexpr Gradient kRunePlate = across({1, 0.98, 0.83}, {0.93, 0.88, 0.67});
constexpr Gradient kAuthorCommentPlate = across({0, 180 / 255.0, 1}, {169 / 255.0, 230 / 255.0, 1});
constexpr Color kModeratorCommentPlate{0.78, 0.63, 0.78};
constexpr double kMarkedCommentAlpha = 0.85;
constexpr Color kLeadsNowherePlate{1, 0, 0, 0.5};

/// A page with a shorter text, in bytes, has not been written yet.
constexpr std::size_t kMinPageText = 3;

struct RatingLook {
    EntryKind kind;
    Color plate;
    Color caption;
    std::string_view icon;
};

// These plates keep their colour at night, so their captions do too.
constexpr RatingLook kRatingLooks[] = {
    {EntryKind::Like, {0.8, 0.95, 0.75}, kInk, "like.png"},
    {EntryKind::SuperLike, {0.35, 0.89, 0.35}, kInk, "superlike.png"},
    {EntryKind::SuperLikeCreated, {0.35, 0.89, 0.35}, kInk, ""},
    {EntryKind::Dislike, {0.62, 0.08, 0.08}, kWhite, "dislike.png"},
};

ButtonLook plainLook(bool invert) {
    if (invert) return {.plate = kNightPlate, .stroke = {1, kBlack}, .caption = kNightInk};
    return {.plate = kPlate, .stroke = {1, Color::grey(0.5)}, .caption = kInk};
}

void paintRating(ButtonLook& look, EntryKind kind, bool invert) {
    for (const RatingLook& rating : kRatingLooks) {
        if (rating.kind != kind) continue;
        look.plate = rating.plate;
        look.caption = rating.caption;
        look.topIcon = rating.icon;
        // Light plates get a black icon by day; at night, and on the dark dislike plate, the
        // default white tint stays.
        if (!invert && kind != EntryKind::Dislike) look.topIconTint = kBlack;
    }
}

void paintComment(ButtonLook& look, CommentWriter writer) {
    if (writer == CommentWriter::Reader) {
        // A reader's comment shows no plate, so its caption keeps the colour chosen so far.
        look.plateAlpha = 0;
        return;
    }
    look.plate = writer == CommentWriter::Author ? Fill(kAuthorCommentPlate) : Fill(kModeratorCommentPlate);
    look.plateAlpha = kMarkedCommentAlpha;
    // These plates stay light at night, where the pale night ink would be hard to read.
    look.caption = kInk;
}

}  // namespace

std::optional<Color> answerColor(const Value& list) {
    // No table means no colour, which lets the caller keep its own; an empty table gives black.
    if (!list.isTable()) return std::nullopt;
    const auto component = [&](int position) { return list[position].toNumber().value_or(0); };
    return Color{component(1), component(2), component(3)};
}

ButtonLook lookOf(const AnswerListEntry& entry, const LookContext& context) {
    const Answer& answer = entry.answer;
    ButtonLook look = plainLook(context.invert);

    const auto ownPlate = answerColor(answer.get(field::bg_color));
    if (ownPlate && !answer.has(field::bgAnswerImage)) look.plate = *ownPlate;
    if (isAuthorControl(entry)) look.plate = context.invert ? Fill(kBlack) : Fill(kControlPlate);
    if (context.runePriced) {
        look.plate = kRunePlate;
        look.caption = kInk;
    }
    // This follows the rune price, so the answer's own text colour wins over that ink, but
    // precedes ratings and marked comments, which overwrite it.
    look.caption = answerColor(answer.get(field::text_color)).value_or(look.caption);

    paintRating(look, entry.kind, context.invert);
    if (entry.isComment()) paintComment(look, entry.writer);
    // The red replaces whatever plate colour was chosen before, but leaves a `plateAlpha` of 0 as
    // it is.
    if (context.leadsNowhere) look.plate = kLeadsNowherePlate;

    if (entry.inactiveTimer) look.plateAlpha = 0;
    // A spacer hides its caption as well, where an inactive timer hides only the plate.
    if (entry.isSpacer()) look.plateAlpha = look.captionAlpha = 0;
    return look;
}

bool isAuthorControl(const AnswerListEntry& entry) {
    return entry.kind == EntryKind::New || entry.kind == EntryKind::NewImage ||
           entry.kind == EntryKind::AuthorBack;
}

bool leadsNowhere(const AnswerListEntry& entry, const Pages& pages) {
    const Answer& answer = entry.answer;
    // Back answers and those with a `go_to` are not checked further. For the rest, a missing id or
    // a page text of one or two bytes counts as leading nowhere.
    if (isAuthorControl(entry) || answer.has(field::isBack) || answer.has(field::go_to)) return false;
    const auto target = answer.id();
    return !target || pages.page(target->page).text().size() < kMinPageText;
}

std::string targetMark(const AnswerListEntry& entry, PageId page) {
    const auto mark = [](const std::string& target) { return " → " + target + " "; };
    const Answer& answer = entry.answer;
    if (entry.hideEdit) return "";
    // A `go_to` is shown in place of the id, and as "1" when it has no text.
    if (answer.has(field::go_to)) return mark(answer.first(field::go_to).toText().value_or("1"));

    const Value target = pageOf(answer.get(field::id));
    // A comment that points to the page it stands on gets no mark.
    if (!target.truthy() || (entry.isComment() && target == Value(page))) return "";
    return mark(target.textForm());
}

}  // namespace moon
