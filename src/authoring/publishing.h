#pragma once

namespace moon {

struct Main;

/// What an author does to the book as a whole: its state, its name, a copy, its deletion.
class Publishing {
public:
    explicit Publishing(Main& m);

    void changeStateFunction();
    void renameFunction();
    void copyFunction();
    void deleteMyQuestFunction();

private:
    Main& m;
};

}  // namespace moon
