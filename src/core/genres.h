#pragma once

#include <optional>
#include <string_view>

namespace moon {

struct Genre {
    /// The key under which the server files books.
    std::string_view id;
    /// Russian; shown through `Rus`.
    std::string_view name;
};

/// In the order in which menus and shelves list them.
inline constexpr Genre genres[] = {
    {"fantasy", "Фэнтези"},
    {"apocaliptic", "Апокалипсис"},
    {"horror", "Ужасы"},
    {"simulator", "Симулятор"},
    {"romantic", "Романтика"},
    {"scifi", "Фантастика"},
    {"action", "Боевик"},
    {"humor", "Юмор"},
    {"detective", "Детектив"},
    {"survival", "Хардкор"},
    {"madness", "Безумие"},
    {"mini", "Мини-квесты"},
    {"adventure", "Приключения"},
    {"school", "Школа"},
    {"fairytale", "Сказка"},
    {"true_survival", "Выживание"},
    {"open_world", "Открытый мир"},
    {"dungeons", "Подземелья"},
    {"strategy", "Стратегия"},
    {"memes", "Мемы"},
    {"historical", "Исторические"},
    {"games", "По играм"},
    {"films", "По фильмам"},
    {"anime", "По аниме"},
    {"book", "Просто книга"},
};

/// The Russian name of a genre; nothing for an unknown id.
constexpr std::optional<std::string_view> genreName(std::string_view id) {
    for (const Genre& genre : genres) {
        if (genre.id == id) return genre.name;
    }
    return std::nullopt;
}

}  // namespace moon
