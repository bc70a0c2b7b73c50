/*
 * Checks the cards in the finished bundle of the build folder, so the bundle has to be built
 * first. One test groups the cards by book and compares their natures over the generations. The
 * other looks for the translation and the picture of each card under names worked out from its
 * fields.
 */
#include <gmock/gmock.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <set>

#include "bundle/files.h"
#include "core/transliteration.h"
#include "support/project_paths.h"

namespace moon::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::Pair;

std::filesystem::path inBundle(const std::string& name) {
    return binaryDir() / "bundle" / name;
}

QJsonArray shippedCards() {
    return bundle::readJson(inBundle("cards/cards.json")).array();
}

TEST(Cards, InEveryBookEachGenerationBeatsTheNext) {
    constexpr int kScissors = 1, kRock = 2, kPaper = 3;
    // Asks for exactly three cards, one for each of the generations 1, 2 and 3.
    const auto order = [](int first, int second, int third) {
        return ElementsAre(Pair(1, first), Pair(2, second), Pair(3, third));
    };
    // A multimap keeps a second card of the same generation, so a repeat fails the match instead
    // of vanishing.
    std::map<std::string, std::multimap<int, int>> naturesByBook;
    for (const QJsonValue card : shippedCards()) {
        naturesByBook[card["bookId"].toString().toStdString()].emplace(card["generation"].toInt(),
                                                                       card["nature"].toInt());
    }

    EXPECT_EQ(naturesByBook.size(), 19U);
    for (const auto& [bookId, natures] : naturesByBook) {
        // These are the three turns of one circle: scissors beat paper, paper beats rock, rock
        // beats scissors. A reversed order such as scissors, rock, paper matches none of them.
        EXPECT_THAT(natures, AnyOf(order(kScissors, kPaper, kRock), order(kRock, kScissors, kPaper),
                                   order(kPaper, kRock, kScissors)))
            << "in the book " << bookId;
    }
}

TEST(Cards, EachHasItsOwnPictureAndAnEnglishName) {
    const QJsonObject translations = bundle::readJson(inBundle("vault/language_v3_data")).object();
    std::set<std::string> pictures;
    for (const QJsonValue card : shippedCards()) {
        const std::string name = card["name"].toString().toStdString();
        // The table's keys are the transliterated Russian names.
        EXPECT_TRUE(translations.contains(QString::fromStdString(transliterateRusToEng(name))))
            << "Add \"" << name << "\" to content/translations/cards.json.";

        const std::string picture = "cards/" + card["bookId"].toString().toStdString() + '_' +
                                    std::to_string(card["generation"].toInt()) + ".jpg";
        // Stops the test at once, because the next check reads this file.
        ASSERT_TRUE(std::filesystem::exists(inBundle(picture))) << "Draw content/art/" << picture << ".svg.";
        // The whole contents go into the set, so a copy under another name is caught too.
        EXPECT_TRUE(pictures.insert(bundle::readFile(inBundle(picture))).second)
            << picture << " is a repeat.";
    }
}

}  // namespace
}  // namespace moon::test
