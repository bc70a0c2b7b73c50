/*
 * Reads and writes files in one piece for the build steps, and turns stream and JSON errors into
 * BuildErrors.
 */
#include "bundle/files.h"

#include <QJsonDocument>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "bundle/step.h"

namespace moon::bundle {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BuildError(file, "cannot be read");
    std::ostringstream bytes;
    // An empty file gives an empty string; the failure flag that this sets on the stream is not
    // consulted.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

QJsonDocument readJson(const fs::path& file) {
    const QByteArray text = QByteArray::fromStdString(readFile(file));
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        const auto line = text.left(error.offset).count('\n') + 1;
        throw BuildError(file, "line " + std::to_string(line) + ": " + error.errorString().toStdString());
    }
    return document;
}

void writeFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Flushing brings a late write error to light here, since the destructor would swallow it.
    if (!(out << bytes << std::flush)) throw BuildError(file, "cannot be written");
}

std::vector<fs::path> filesBelow(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    // The order of a directory walk is unspecified; sorting makes builds repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace moon::bundle
