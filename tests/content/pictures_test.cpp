/*
 * Makes sure that the pictures the app asks for can be read from the built bundle. The names come
 * from the string literals of the sources and from the list of genres.
 */
#include <gtest/gtest.h>

#include <QImageReader>
#include <QRegularExpression>

#include "content/source_literals.h"
#include "core/genres.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

void expectInBundle(const std::string& picture, const std::string& neededBy) {
    // A .png is drawn from a file without that ending, while a .jpg keeps it: a.png comes from
    // a.svg, but b.jpg from b.jpg.svg.
    const std::string svg = picture.ends_with(".png") ? picture.substr(0, picture.rfind('.')) : picture;
    EXPECT_TRUE(QImageReader(QString::fromStdString(binaryDir() / "bundle" / picture)).canRead())
        << neededBy << " needs " << picture << ". Draw content/art/" << svg
        << ".svg, or pick a picture from content/art/README.md.";
}

TEST(Pictures, EveryPictureThatTheSourcesNameIsInTheBundle) {
    // A whole name, unlike the endings "-md.png" and ".jpg" or a link.
    const QRegularExpression pictureName(R"(^[A-Za-z][\w/-]*\.(png|jpg)$)");
    for (const SourceLiteral& literal : sourceLiterals()) {
        if (QString::fromStdString(literal.text).contains(pictureName))
            expectInBundle(literal.text, literal.place());
    }
}

TEST(Pictures, EveryGenreHasItsIcon) {
    // These names are put together from two parts, so the search through the literals cannot find
    // them.
    for (const Genre& genre : genres) expectInBundle(std::string(genre.id) + "-md.png", "The list of genres");
}

}  // namespace
}  // namespace moon::test
