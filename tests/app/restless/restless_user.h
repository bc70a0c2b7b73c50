#pragma once

#include <string>
#include <vector>

#include "platform/random.h"
#include "support/app/with_server.h"

namespace moon::test {

/// Someone who taps, drags, types, turns and waits at random, while the server fails now and then.
/// The same seed gives the same actions.
class RestlessUser {
public:
    RestlessUser(TestApp& app, StandInServer& server, int seed);

    void act();

    /// Lets the server recover and does what a patient person would: waits, closes what is open and
    /// goes back. False when that never leads to a page, the shelves or the main menu.
    bool findsAWayOut();

    /// The latest actions, for a failure message.
    std::string trail() const;

private:
    void tapSomething();
    void tapAnywhere();
    void drag();
    void swipeFromEdge();
    void pressLong();
    void turnWheel();
    void goBack();
    void openMenu();
    void type();
    void turnWindow();
    void waitLong();
    void upsetServer();
    void restart();

    bool atHome() const;
    void tryToLeave(int attempt);
    Point anyPlace();
    /// Where texts and pictures can be seen, from the back to the front.
    std::vector<Point> landmarks() const;
    void note(std::string action);

    template <typename List>
    const auto& anyOf(const List& list) {
        return list[dice_.between<std::size_t>(0, std::size(list) - 1)];
    }

    TestApp& app_;
    StandInServer& server_;
    Random dice_;
    std::vector<std::string> trail_;
};

}  // namespace moon::test
