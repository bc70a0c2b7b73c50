#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls/text_input.h"
#include "platform/scene/image.h"

namespace moon {

struct Main;
struct PageView;

/// The pencil that opens a box over the page's text, and the icon that saves it. The editor goes
/// with the page; its listeners keep it alive.
class PageTextEditor : public std::enable_shared_from_this<PageTextEditor> {
public:
    PageTextEditor(Main& m, std::shared_ptr<PageView> view) : m(m), view_(std::move(view)) {}

    /// Draws the icons. With a draft, the box is open at once and holds it.
    static std::shared_ptr<PageTextEditor> add(Main& m, const std::shared_ptr<PageView>& view,
                                               const std::optional<std::string>& draft = {});

    /// What is typed into the box, while it is open.
    std::optional<std::string> draft() const;
    /// Gone while the box is closed.
    const TextInput& box() const { return box_; }

private:
    void drawIcons();
    bool pageHasLeft() const;
    Image drawIcon(std::string_view name) const;
    std::string textToEdit() const;
    TextInputOptions boxOptions() const;
    void open(const std::optional<std::string>& draft = {});
    void makeRoomForBox() const;
    void onInput(InputPhase phase);
    void writeIntoBook() const;
    void commit();

    Main& m;
    std::shared_ptr<PageView> view_;
    Image saveIcon_;
    TextInput box_;
};

}  // namespace moon
