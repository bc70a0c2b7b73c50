#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace moon {

/// A typeface. The default is the system font, which also stands in for a family that the device
/// lacks and for the letters that a family lacks.
struct Font {
    std::string family;
    bool bold = false;

    static Font system() { return {}; }
    static Font systemBold() { return {.bold = true}; }

    bool operator==(const Font&) const = default;
};

/// The device's fonts, and those loaded from files for this run.
class Fonts {
public:
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    /// The families that a `Font` can name, sorted.
    std::vector<std::string> names() const;
    bool has(const std::string& family) const;

    /// The font in a TrueType or OpenType file, or nothing when it holds none. A file that loaded
    /// is not read again.
    std::optional<Font> load(const std::filesystem::path& file);

private:
    std::map<std::filesystem::path, int> loaded_;
};

}  // namespace moon
