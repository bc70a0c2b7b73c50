#pragma once

#include <cstddef>
#include <string_view>

#include "support/app/test_app.h"

namespace moon::test {

/// Paints the screen and throws the frame away. One of full size would take most of a run's time.
void paintSmall(const TestApp& app);

void tapIfInReach(TestApp& app, const Node& node);

/// A person who follows a line of choices, one byte each, whatever the screen shows.
///
/// A letter taps a text or picture: "a" the frontmost, "b" the next, and so on round. Under an alert it
/// chooses a button. The signs of `kGestures` in visitor.cpp do other things; any other byte is a letter.
class Visitor {
public:
    explicit Visitor(std::string_view choices);

    /// Takes the next choice as a number below `count`: "a" is 0.
    std::size_t choose(std::size_t count);

    /// Spends the remaining choices on the app, painting each screen that they lead to.
    void visit(TestApp& app);

private:
    void act(TestApp& app);

    std::string_view choices_;
};

/// The app as the fuzz targets want it: quick to start, with the same random draws each time, and with
/// little patience for a script.
class FuzzedApp : public TestApp {
public:
    /// These two are downloaded already. No other link can be.
    static constexpr std::string_view kPicture = "http://example.com/picture.png";
    static constexpr std::string_view kSound = "http://example.com/sound.wav";

    explicit FuzzedApp(AppSetup setup);
};

}  // namespace moon::test
