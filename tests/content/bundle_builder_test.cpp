/*
 * Runs the builders of pictures and translations on a temporary content folder and inspects the
 * files they leave in the bundle. Pictures are drawn as tiny SVGs that borrow shapes and paints
 * from one another. The results are checked by their pixels, by their first bytes or as parsed
 * JSON, and the failures by the text of the BuildError.
 */
#include <gmock/gmock.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include "bundle/files.h"
#include "bundle/pictures.h"
#include "bundle/translations.h"
#include "support/temp_dir.h"

namespace moon::bundle {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class BundleBuilder : public testing::Test {
protected:
    // Each drawing is 8 by 4, and the shapes go between its tags as they are, so a case can also
    // pass broken markup.
    void draw(const std::string& name, const std::string& shapes) {
        writeFile(folders.content / "art" / name,
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">)" + shapes + "</svg>");
    }

    test::TempDir dir;
    Folders folders{.content = dir.path() / "content", .bundle = dir.path() / "bundle"};
};

TEST_F(BundleBuilder, PaintsPicturesWithTheShapesOfOtherFiles) {
    draw("_paints.svg", R"(<linearGradient id="red"><stop stop-color="#f00"/></linearGradient>)");
    // The delimiter svg is needed because the text holds a bracket followed by a quote, which
    // would end a plain raw string.
    draw("_shapes.svg", R"svg(<rect id="tile" width="4" height="4" fill="url(_paints.svg#red)"/>)svg");
    // A reference is resolved from the folder of the file it stands in, hence the "../" here. The
    // shape used brings along a paint from a third file.
    draw("cards/right.svg", R"(<use href="../_shapes.svg#tile" x="4"/>)");
    draw("photo.jpg.svg", "");
    buildPictures(folders);

    const QImage picture(QString::fromStdString(folders.bundle / "cards/right.png"));
    ASSERT_EQ(picture.size(), QSize(8, 4));
    // The tile is 4 wide and is moved right by 4, so x = 1 stays empty and x = 6 is red.
    EXPECT_EQ(picture.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(picture.pixel(6, 1), qRgb(255, 0, 0));
    // FF D8 are the bytes that open a JPEG file.
    EXPECT_TRUE(readFile(folders.bundle / "photo.jpg").starts_with("\xFF\xD8"));
    // A file whose name starts with an underscore only lends its shapes and gives no picture.
    EXPECT_FALSE(std::filesystem::exists(folders.bundle / "_shapes.png"));
}

TEST_F(BundleBuilder, StopsAtAPictureThatWouldComeOutWrong) {
    draw("_shapes.svg", R"(<rect id="tile"/>)");
    // In the second case the picture's own id clashes with the one it borrows. In the last the
    // element is never closed.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<use href="_shapes.svg#tail"/>)", "nothing has the id tail"},
        {R"(<use id="tile" href="_shapes.svg#tile"/>)", "the id tile is defined twice"},
        {R"(<use href="_gone.svg#tile"/>)", "_gone.svg: cannot be read"},
        {"<g>", "picture.svg: is no valid SVG"},
    };
    for (const auto& [shapes, problem] : cases) {
        draw("picture.svg", shapes);
        EXPECT_THAT([&] { buildPictures(folders); }, ThrowsMessage<BuildError>(HasSubstr(problem)));
    }
}

TEST_F(BundleBuilder, MergesTranslationsUnderTheirKeysAndHidesEscapeMarkers) {
    // "Ошибка: " and "Ошибка!" both come down to the key Oshybka. Their English is the same, so
    // they make one entry, which keeps the Russian text of a.json.
    writeFile(folders.content / "translations/a.json", R"({"Ошибка: ": "Error: "})");
    writeFile(folders.content / "translations/b.json", R"({"Ошибка!": "Error: ", "Тег": "Tag <s>"})");
    buildTranslations(folders);

    const std::filesystem::path table = folders.bundle / "vault/language_v3_data";
    EXPECT_EQ(readJson(table), QJsonDocument::fromJson(R"({"Oshybka": {"ru": "Ошибка: ", "en": "Error: "},
                                                           "Teg": {"ru": "Тег", "en": "Tag <s>"}})"));
    // Parsed, the table holds the tag, as compared above. In the raw bytes it must be written in
    // another way.
    EXPECT_THAT(readFile(table), Not(HasSubstr("<s>")));
}

}  // namespace
}  // namespace moon::bundle
