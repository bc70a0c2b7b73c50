#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/text_input.h"
#include "platform/timers.h"
#include "presentation/answers/answer_list.h"
#include "presentation/editors/editor_timers.h"
#include "presentation/editors/letters/letter_editor.h"
#include "presentation/page/page_view.h"

namespace moon {

struct AnswerButton;
class PageTextEditor;
struct AnswerDraw;
struct Main;

/// Editing in place: the page text, an entry of the answer list (`answer/`, with the commands of
/// `palette/`), and any box's text letter by letter (`letters/`).
class Editors {
public:
    explicit Editors(Main& m) : m(m), letters_(m) {}

    /// For an author, draws the pencil and the save icon of the page text, and sets `PageView::editIcon`.
    void drawPageTextEditor(const std::shared_ptr<PageView>& view);

    /// For every drawn entry but the author's back, add-answer and add-image entries, once its edit and
    /// reply icons are there. Gives the entry's `editListener`, which the button calls on a tap on those
    /// icons or on a review, book picture or image link entry, and a second after an input is drawn.
    /// Nothing is drawn before that call, unless the entry's box was kept over a relayout: then it opens
    /// by itself.
    Callback attachAnswerEditor(const std::shared_ptr<AnswerButton>& button);

    void openLetterEditor(const std::string& text, std::function<void(const std::string&)> onSave,
                          Callback onCancel);

    void cancelFixEditGroupTimers();

    /// Before the page on show is drawn again without its calculations: the boxes open on it, the page
    /// text editor among them, open again over the entries that they belong to, with what was typed
    /// into them. A draw of anything else lets them go, and so does an entry that the new draw lacks.
    void keepOpenBoxes();

private:
    /// Opens an entry's box, with the given text in place of the one that the box starts with.
    using Opener = std::function<TextInput(const std::optional<std::string>& typed)>;

    struct OpenBox {
        std::weak_ptr<AnswerButton> button;
        TextInput box;
    };

    /// What a box belongs to, whatever place its entry takes in a draw.
    struct EntryKey {
        EntryKind kind = EntryKind::Ordinary;
        /// Of an author's entry from the page, which keeps its place there.
        std::optional<int> pagePosition;
        std::optional<std::string> userId;
        std::string text;

        static EntryKey of(const AnswerListEntry& entry, int position, bool authoring);
        static EntryKey of(const AnswerButton& button, bool authoring);
        bool operator==(const EntryKey&) const = default;
    };

    struct KeptBox {
        PageId page = kFirstPage;
        EntryKey entry;
        /// The box that the relayout removes, and whose successor opens with what was typed into it.
        TextInput box;
        std::string typed;
        bool visible = true;
    };

    struct KeptPageText {
        PageId page = kFirstPage;
        TextInput box;
        std::string draft;
    };

    Opener openerFor(const std::shared_ptr<AnswerButton>& button);
    void noteOpenBox(const std::shared_ptr<AnswerButton>& button, const TextInput& box);
    /// Also lets go of kept boxes that a draw of another page has made stale.
    std::optional<KeptBox> takeKeptBox(const AnswerButton& button);
    /// Lets go of what was kept unless this draw draws the kept page again.
    void claimKeptFor(const std::shared_ptr<AnswerDraw>& draw);
    bool isRedrawOf(const PageView& view, PageId page) const;

    Main& m;
    LetterEditorWindow letters_;
    EditorTimers timers_;
    std::vector<OpenBox> openBoxes_;
    std::vector<KeptBox> keptBoxes_;
    /// The draw that the kept boxes open on: the first to come after they were kept.
    std::optional<std::weak_ptr<AnswerDraw>> keptFor_;
    std::weak_ptr<PageTextEditor> pageTextEditor_;
    std::optional<KeptPageText> keptPageText_;
};

}  // namespace moon
