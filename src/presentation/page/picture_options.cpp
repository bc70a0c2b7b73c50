/*
 * Turns the words of a picture's caption into its size, colour, place and motion. parse() looks
 * for each table word as a case-sensitive substring. Sizes multiply with each other, while
 * firstOf() takes the first row that fits, so there the order of the rows decides and not the
 * order in the caption. What is not mentioned keeps a neutral value, or stays empty for tint and
 * x.
 */
#include "presentation/page/picture_options.h"

#include <cstddef>

namespace moon {
namespace {

template <typename Meaning>
struct Word {
    std::string_view text;
    Meaning meaning;
};

using Fade = PictureOptions::Fade;
using Pan = PictureOptions::Pan;
using Edge = PictureOptions::Edge;

// Every size that is found counts, so "very small" is "small" as well.
constexpr Word<double> kSizes[] = {{"very small", 0.75}, {"small", 0.875}, {"big", 1.25}, {"very big", 1.5}};

// In each of the other tables the first word that is found wins.
constexpr Word<double> kSpeeds[] = {{"very slow", 2}, {"very fast", 0.25}, {"slow", 1.5}, {"fast", 0.5}};
// Phrases stand before the bare colour they contain, or "very blue" would be read as "blue". A
// caption with both "red" and "blue" gives blue, whose row comes earlier.
constexpr Word<Color> kTints[] = {
    {"few blue", {0.75, 0.75, 1}},   {"very blue", {0, 0, 1}},  {"blue", {0.4, 0.4, 1}},
    {"few green", {0.75, 1, 0.75}},  {"very green", {0, 1, 0}}, {"green", {0.4, 1, 0.4}},
    {"few red", {1, 0.75, 0.75}},    {"very red", {1, 0, 0}},   {"red", {1, 0.4, 0.4}},
    {"few black", Color::grey(0.5)}, {"black", kBlack},
};
constexpr Word<double> kPlaces[] = {{"few left", 0.35},  {"very left", 0},  {"left", 0.2},
                                    {"few right", 0.65}, {"very right", 1}, {"right", 0.8}};
constexpr Word<Fade> kFades[] = {{"disappear", Fade::Disappear}, {"appear", Fade::Appear}};
// "movie back" must come first, since it holds "movie" too.
constexpr Word<Pan> kPans[] = {{"movie back", Pan::MovieBack}, {"movie", Pan::Movie}};
constexpr Word<Edge> kEdges[] = {{"bottom", Edge::Bottom}, {"top", Edge::Top}};

bool holds(std::string_view caption, std::string_view word) {
    return caption.find(word) != std::string_view::npos;
}

template <typename Meaning, std::size_t N>
std::optional<Meaning> firstOf(const Word<Meaning> (&words)[N], std::string_view caption) {
    for (const auto& word : words) {
        if (holds(caption, word.text)) return word.meaning;
    }
    return std::nullopt;
}

}  // namespace

PictureOptions PictureOptions::parse(std::string_view caption) {
    double scale = 1;
    for (const auto& size : kSizes) {
        // "very small" hits two rows and gives 0.75 * 0.875 = 0.65625; "very big" gives 1.25 * 1.5
        // = 1.875.
        if (holds(caption, size.text)) scale *= size.meaning;
    }
    return {.scale = scale,
            .slowness = firstOf(kSpeeds, caption).value_or(1),
            .tint = firstOf(kTints, caption),
            .x = firstOf(kPlaces, caption),
            .fade = firstOf(kFades, caption).value_or(Fade::None),
            .stretch = holds(caption, "stretch"),
            .flipX = holds(caption, "flipx"),
            .flipY = holds(caption, "flipy"),
            .pulsate = holds(caption, "pulsate"),
            .pan = firstOf(kPans, caption).value_or(Pan::None),
            .edge = firstOf(kEdges, caption).value_or(Edge::None)};
}

}  // namespace moon
