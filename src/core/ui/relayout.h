#pragma once

#include <vector>

namespace moon {

/// Anything on show that a relayout must leave as the person had it: a screen, or a box, form, window
/// or menu open over one. Each kind says for itself whether it is on show and how it is drawn again.
class Keeper {
public:
    /// What lies beneath is drawn anew first, so that what lies over it comes back on top.
    /// `Top` covers everything, the menus included, and has the back key while it is open.
    enum class Depth { Screen, Window, Menu, Top };

    /// Before anything is drawn anew: notes whether it is on show, and what was typed into it.
    virtual void keep() = 0;
    /// Draws again for the new screen metrics what `keep` found on show, with what was typed into it.
    /// Does nothing when nothing was.
    virtual void bringBack() = 0;

protected:
    ~Keeper() = default;
};

/// Draws the screen on show again for new screen metrics, by asking every keeper. It knows none of
/// them by kind. Keepers register once and live for the whole run.
class Relayout {
public:
    void add(Keeper& keeper, Keeper::Depth depth);

    /// All keepers note what they show before any of them draws, so that one that draws over another
    /// cannot make it forget.
    void run() const;

private:
    struct Entry {
        Keeper* keeper;
        Keeper::Depth depth;
    };
    std::vector<Entry> keepers_;
};

}  // namespace moon
