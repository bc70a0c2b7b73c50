/*
 * Answers questions about font families from QFontDatabase and registers font files with it. Each
 * file's Qt id is kept by path, so a repeated load skips the registration and the destructor can
 * withdraw every font that was added.
 */
#include "platform/scene/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace moon {

Fonts::~Fonts() {
    for (const auto& [file, id] : loaded_) QFontDatabase::removeApplicationFont(id);
}

std::vector<std::string> Fonts::names() const {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) names.push_back(family.toStdString());
    return names;
}

// The match is exact, case included.
bool Fonts::has(const std::string& family) const {
    return QFontDatabase::families().contains(QString::fromStdString(family));
}

std::optional<Font> Fonts::load(const std::filesystem::path& file) {
    auto place = loaded_.find(file);
    if (place == loaded_.end()) {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
        // A refused file is not remembered, so the next call tries it again.
        if (id < 0) return std::nullopt;
        place = loaded_.emplace(file, id).first;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(place->second);
    if (families.isEmpty()) return std::nullopt;
    // A file may hold several families; the first one stands for it.
    return Font{.family = families.first().toStdString()};
}

}  // namespace moon
