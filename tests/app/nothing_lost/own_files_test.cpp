#include <gmock/gmock.h>

#include "core/storage.h"
#include "core/stored_keys.h"
#include "support/app/test_app.h"
#include "support/engine/test_engine.h"

// Whatever the app stores, it reads back as whole: no key that it writes is judged damaged.
namespace moon::test {
namespace {

void expectEveryFileKnownAndWhole(TestApp& app) {
    app.wait(10s);
    Storage& storage = app.m().storage;
    std::vector<std::string> damaged;
    storage.onDamage([&](const Damage& damage) { damaged.push_back(damage.key); });
    for (const std::string& key : app.platform().files.list(Directory::Documents)) {
        // Downloaded pictures and sounds lie beside the keys, under names made of their links.
        if (key.ends_with("_backup") || key.starts_with("http")) continue;
        EXPECT_TRUE(isKnownKey(key)) << key;
        switch (ruleOf(key).kind) {
            case KeyRule::Kind::Number: EXPECT_TRUE(storage.loadNumber(key)) << key; break;
            case KeyRule::Kind::Json: storage.loadJson(key); break;
            case KeyRule::Kind::Text: storage.loadData(key); break;
        }
    }
    EXPECT_THAT(damaged, testing::IsEmpty());
}

TEST(OwnFiles, ReadWholeAfterReadingTheSingleBook) {
    TestApp app(singleBook(chainOfPages(3)));
    for (int turn = 0; turn < 4 && app.shows("дальше"); ++turn) app.tap("дальше");
    app.restart();
    expectEveryFileKnownAndWhole(app);
}

TEST(OwnFiles, ReadWholeAfterReadingABookOfTheLibrary) {
    TestApp app(library());
    app.openAsReader(chainOfPages(3));
    for (int turn = 0; turn < 4 && app.shows("дальше"); ++turn) app.tap("дальше");
    expectEveryFileKnownAndWhole(app);
}

TEST(OwnFiles, ReadWholeAfterAnAuthorsWork) {
    TestApp app(library());
    app.openAsAuthor(chainOfPages(3));
    app.m().stories.saveStory(Save::Hard);
    expectEveryFileKnownAndWhole(app);
}

}  // namespace
}  // namespace moon::test
