/*
 * Reads the books as the build leaves them and checks that a player can get through them with what
 * ships. The first test walks their pages in search of dead ends, the second follows each link to
 * its shipped file, and the third compares the list of best books with the covers. All paths start
 * at the build folder.
 */
#include <gmock/gmock.h>

#include <QImage>
#include <QRegularExpression>

#include "bundle/files.h"
#include "engine/book_walks.h"
#include "engine/content.h"
#include "script/json.h"
#include "script/lua.h"
#include "support/project_paths.h"

namespace moon {
namespace {

using bundle::readFile;
using testing::HasSubstr;

std::string built(const std::string& file) {
    return readFile(test::binaryDir() / file);
}

/// The bytes that the first launch copies to the device for this link.
std::string shippedContent(const std::string& link) {
    const std::string name = nameForImages(link) + ".txt";
    // The line break makes sure that the listed name ends here.
    EXPECT_THAT(built("bundle/vault/contentList"), HasSubstr(name + '\n'));
    return built("bundle/super_vault/" + name);
}

struct BookFile {
    const char* path;
    // A walk that stops early may meet no dead end at all, so the number of pages it reached is
    // checked too.
    int leastPages;
};

constexpr BookFile kBookFiles[] = {
    {"bundle/vault/story1001", 60},    {"bundle/vault/story1001_en", 60}, {"bundle/vault/story1002", 21},
    {"bundle/vault/story1002_en", 21}, {"bundle/vault/story1003", 21},    {"bundle/vault/story1003_en", 21},
    {"stand-in-books/story1004", 21},
};

TEST(ShippedBooks, PassTheConsistencyCheck) {
    Lua lua;
    for (const auto& [path, leastPages] : kBookFiles) {
        const DeadEnds deadEnds = findDeadEnds(Pages(json::decode(lua, built(path)).asTable()), {});
        EXPECT_TRUE(deadEnds.found.empty()) << path;
        EXPECT_GE(deadEnds.reachedPages, leastPages) << path;
    }
}

TEST(ShippedBooks, LinkOnlyToFilesThatShipWithThem) {
    const QRegularExpression anyLink(R"(https?://[\w./-]+)");
    for (const auto& [path, leastPages] : kBookFiles) {
        // Books outside the bundle are walked by the first test but have no shipped files to look
        // up.
        if (!std::string_view(path).starts_with("bundle")) continue;
        const QString book = QString::fromStdString(built(path));
        // Without a single match the loop below would pass without checking anything.
        EXPECT_TRUE(book.contains(anyLink));
        for (const QRegularExpressionMatch& link : anyLink.globalMatch(book)) {
            // The lookup also fails the test when the link's file is not on the content list.
            EXPECT_FALSE(shippedContent(link.captured().toStdString()).empty());
        }
    }
}

TEST(ShippedBooks, StandOnTheBestListWithCoversOfTheRightSize) {
    Lua lua;
    std::vector<std::string> ids;
    for (const auto& [genre, shelf] :
         json::decode(lua, built("bundle/vault/best.json")).asTable().entries()) {
        for (const Value& entry : shelf.asTable()) {
            ids.push_back(entry["id"].textForm());
            // The cover file holds a link, not a picture. The list must repeat that link, and the
            // bytes shipped for it must decode to the right size. Bytes that are no image give a
            // size of 0 by 0 and fail.
            const std::string cover = built("bundle/vault/story" + ids.back() + "cover");
            EXPECT_EQ(entry["cover"].textForm(), cover);
            EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(shippedContent(cover))).size(),
                      QSize(250, 340));
        }
    }
    // The order of the shelves is free, but a book that stands on two of them fails.
    EXPECT_THAT(ids, testing::UnorderedElementsAre("1001", "1002", "1003"));
}

}  // namespace
}  // namespace moon
