#pragma once

namespace moon {

struct Main;

/// The named save slots of the open book, and their window.
class SaveSlots {
public:
    explicit SaveSlots(Main& m);

    void saveProgress();
    void loadProgress();
    bool checkAccessToSave();

private:
    Main& m;
};

}  // namespace moon
