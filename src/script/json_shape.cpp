/*
 * Judges a JSON text against a tree of `Shape`s while RapidJSON parses it, so no value is built.
 * `fits` prepares the text as the decoder does and hands the parser a `ShapeJudge`, whose handlers
 * ask `place` which shape applies to the value at hand. A stack of frames, one per open list or
 * object, remembers where the walk stands. A text that must itself hold JSON sends `fitsText` back
 * into `fits`.
 */
#include "script/json_shape.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "script/detail/json_text.h"

namespace moon::json {
namespace {

// Numbers arrive as digits, so they can go through the same `readNumber` as in decoding. Without
// the in-situ flag the parser leaves its input unchanged.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

bool keepsBounds(const Shape& shape, double number) {
    // With `whole`, 2.5 fails because it truncates to 2. The default bounds are infinite and
    // inclusive, so only the `isfinite` test keeps infinity out.
    const bool whole = !shape.whole || std::trunc(number) == number;
    return std::isfinite(number) && whole && number >= shape.least && number <= shape.most;
}

/// A number written as the app and the server write numbers in texts: decimals, nothing around them.
bool isNumberText(const Shape& shape, std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end must be reached as well: "12x" parses as 12 but stops one byte early.
    return error == std::errc() && end == text.data() + text.size() && keepsBounds(shape, number);
}

bool fitsText(const Shape& shape, std::string_view text) {
    // This rule comes first and settles the matter, so `filled` and `holds` have no effect beside
    // `numberAsText`.
    if (shape.numberAsText) return isNumberText(shape, text);
    if (shape.filled && text.empty()) return false;
    return !shape.holds || fits(text, Form::Escaped, shape.holds);
}

bool fitsKind(const Shape* shape, std::uint8_t kind) {
    return !shape || (shape->kinds & kind) != 0;
}

/// Follows the shape as RapidJSON reports the parts of the text, and stops at the first misfit.
class ShapeJudge : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ShapeJudge> {
public:
    explicit ShapeJudge(const Shape* root) : root_(root) {}

    bool Null() { return fitsKind(place(), kNull); }
    bool Bool(bool) { return fitsKind(place(), kBool); }
    bool RawNumber(const char* digits, rapidjson::SizeType size, bool) {
        const Shape* shape = place();
        return fitsKind(shape, kNumber) &&
               (!shape || keepsBounds(*shape, detail::readNumber({digits, size})));
    }
    bool String(const char* text, rapidjson::SizeType size, bool) {
        const Shape* shape = place();
        return fitsKind(shape, kText) && (!shape || fitsText(*shape, {text, size}));
    }
    bool Key(const char* name, rapidjson::SizeType size, bool) {
        Frame& frame = frames_.back();
        frame.member = frame.shape ? memberShape(frame, {name, size}) : nullptr;
        return true;
    }
    bool StartObject() { return open(kObject); }
    bool EndObject(rapidjson::SizeType members) { return close(members); }
    bool StartArray() { return open(kList); }
    bool EndArray(rapidjson::SizeType entries) { return close(entries); }

private:
    struct Frame {
        /// Null when anything may stand inside.
        const Shape* shape;
        bool isList;
        /// The shape of the member whose key came last.
        const Shape* member = nullptr;
        unsigned entries = 0;
        /// Which of the shape's `members` have come.
        std::vector<bool> seen;
    };

    /// The shape of the value that comes now, which takes its place.
    const Shape* place() {
        // Call this once per value, since it counts list entries. In a list with `first` set, the
        // count goes from 0 to 1 and gives `first`; later values get `entries`.
        if (frames_.empty()) return root_;
        Frame& frame = frames_.back();
        if (!frame.shape) return nullptr;
        if (!frame.isList) return frame.member;
        const bool isFirst = frame.entries++ == 0;
        return isFirst && frame.shape->first ? frame.shape->first : frame.shape->entries;
    }

    static const Shape* memberShape(Frame& frame, std::string_view key) {
        const auto members = frame.shape->members;
        const auto member = std::ranges::find(members, key, &Member::key);
        if (member == members.end()) return frame.shape->entries;
        // A repeated key sets the same flag again, and the value after it is judged too.
        frame.seen[static_cast<std::size_t>(member - members.begin())] = true;
        return member->shape;
    }

    bool open(std::uint8_t kind) {
        if (frames_.size() == static_cast<std::size_t>(kMaxDepth)) return false;
        // Asked before the push, so that the new table takes its place in its parent and not in
        // itself.
        const Shape* shape = place();
        if (!fitsKind(shape, kind)) return false;
        frames_.push_back({.shape = shape,
                           .isList = kind == kList,
                           .seen = std::vector<bool>(shape ? shape->members.size() : 0)});
        return true;
    }

    bool close(unsigned size) {
        // Moved out before the pop, which destroys the element, because the checks below still
        // need its flags.
        const Frame frame = std::move(frames_.back());
        frames_.pop_back();
        if (!frame.shape) return true;
        if (frame.shape->nonEmpty && size == 0) return false;
        for (std::size_t i = 0; i < frame.seen.size(); ++i) {
            if (frame.shape->members[i].required && !frame.seen[i]) return false;
        }
        return true;
    }

    const Shape* root_;
    std::vector<Frame> frames_;
};

}  // namespace

bool fits(std::string_view text, Form form, const Shape* shape) {
    const std::string plain = detail::plainText(text, form);
    if (detail::loneLowSurrogate(plain)) return false;
    ShapeJudge judge(shape);
    rapidjson::StringStream input(plain.c_str());
    // A handler that returns false makes RapidJSON end with an error, so a misfit and a syntax
    // fault give the same answer.
    const bool read = !rapidjson::Reader().Parse<kParseFlags>(input, judge).IsError();
    // RapidJSON takes a zero byte for the end of the text.
    return read && input.Tell() == plain.size();
}

}  // namespace moon::json
