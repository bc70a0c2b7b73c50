/*
 * Turns an SVG that may borrow shapes from other SVG files into PNG or JPEG bytes. The borrowed
 * files are first gathered, recursively, into one defs element of the picture, and references to
 * them become local ones. The ids of the joined text are then checked, and only after that does Qt
 * paint it. The output's format follows from the name that the SVG stands for.
 */
#include "bundle/svg.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <set>

#include "bundle/files.h"
#include "bundle/step.h"

namespace moon::bundle {

namespace fs = std::filesystem;

namespace {

constexpr int kJpegQuality = 90;

// The search for ">" begins at "<svg", so an XML declaration before the root element does not end
// it early.
qsizetype contentStart(const QString& svg) {
    return svg.indexOf('>', svg.indexOf("<svg")) + 1;
}

QString contentOf(const QString& svg) {
    const qsizetype start = contentStart(svg);
    return svg.mid(start, svg.lastIndexOf("</svg>") - start);
}

/// Qt Svg follows no reference into another file, so those files are copied into the picture.
class Inliner {
public:
    QString selfContained(const fs::path& file) {
        QString svg = withLocalReferences(file);
        return svg.insert(contentStart(svg), "<defs>" + definitions_ + "</defs>");
    }

private:
    QString withLocalReferences(const fs::path& file) {
        // Matches just the path in `"../_shapes.svg#moon"`; removing it leaves `"#moon"`, which Qt
        // can resolve once the shapes are in the same text.
        static const QRegularExpression otherFile(R"((?<=["(])[\w./-]+\.svg(?=#))");
        QString svg = QString::fromStdString(readFile(file));
        for (const QRegularExpressionMatch& match : otherFile.globalMatch(svg)) {
            // Paths are relative to the file that holds them. Normalizing makes "a/../_shapes.svg"
            // and "_shapes.svg" one entry in included_.
            include((file.parent_path() / match.captured().toStdString()).lexically_normal());
        }
        return svg.remove(otherFile);
    }

    void include(const fs::path& file) {
        // Entered before the recursion below, so a file used twice is copied once and libraries
        // that refer to each other do not loop.
        if (!included_.insert(file).second) return;
        const QString content = contentOf(withLocalReferences(file));
        definitions_ += content;
    }

    std::set<fs::path> included_;
    QString definitions_;
};

/// Qt Svg would leave the shape out, or take the wrong one, and carry on.
void checkReferences(const QString& svg, const fs::path& file) {
    static const QRegularExpression definition(R"re(\sid="([^"]+)")re");
    static const QRegularExpression reference(R"re((?:href="|url\()#([^")]+))re");
    QSet<QString> ids;
    // All ids are collected before any reference is tested, so a shape may be used ahead of its
    // definition.
    for (const QRegularExpressionMatch& match : definition.globalMatch(svg)) {
        const QString id = match.captured(1);
        if (ids.contains(id)) throw BuildError(file, "the id " + id.toStdString() + " is defined twice");
        ids.insert(id);
    }
    for (const QRegularExpressionMatch& match : reference.globalMatch(svg)) {
        const QString id = match.captured(1);
        if (!ids.contains(id)) throw BuildError(file, "nothing has the id " + id.toStdString());
    }
}

QImage paint(const fs::path& file) {
    QString svg = Inliner().selfContained(file);
    checkReferences(svg, file);
    // The leading space keeps an existing "xlink:href=" from being changed.
    svg.replace(" href=", " xlink:href=");  // Qt Svg knows only the older spelling.
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) throw BuildError(file, "is no valid SVG");

    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the SVG need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

}  // namespace

// Looks at the file name alone; a folder that begins with "_" does not count.
bool isShapeLibrary(const fs::path& svg) {
    return svg.filename().string().starts_with('_');
}

fs::path pictureName(const fs::path& svg) {
    fs::path name = fs::path(svg).replace_extension();
    // Appended, not replaced: "a.b.svg" becomes "a.b.png", where replacing would give "a.png".
    if (name.extension() != ".jpg") name += ".png";
    return name;
}

std::string renderPicture(const fs::path& svg) {
    const QImage image = paint(svg);
    QBuffer bytes;
    const bool isJpeg = pictureName(svg).extension() == ".jpg";
    const bool saved = isJpeg ? image.save(&bytes, "JPEG", kJpegQuality) : image.save(&bytes, "PNG");
    if (!saved) throw BuildError(svg, "cannot be encoded");
    return bytes.data().toStdString();
}

}  // namespace moon::bundle
