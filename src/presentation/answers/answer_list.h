#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/page.h"
#include "presentation/page/page_view.h"

namespace moon {

/// The text of an entry that takes the room of one line and cannot be seen.
inline constexpr std::string_view kSpacerText = "empty";

/// What an entry is for. Only the app gives a kind, so no book can pose as one of its entries.
enum class EntryKind {
    /// The fields of its answer say everything: a book's answers, notes, spacers and plain links.
    Ordinary,

    // For readers.
    GoToStart,
    Continue,
    Restart,
    LoadPreviewedBook,
    Download,

    // For the readers of a catalogue's book.
    Like,
    SuperLike,
    SuperLikeCreated,
    Dislike,
    WriteReview,
    /// A review, a reply or a note that somebody wrote.
    TrueComment,
    OtherBooks,

    // For authors.
    New,
    NewImage,
    AuthorBack,
    SetCover,
    SetBg,
    SetPage,
    ResetGlobalHistory,
    ShowPagesLeadingHere,
    ShowErrors,

    // The author's image chooser.
    LeaveChooser,
    NewImageInserter,
    UsedImage,
};

enum class CommentWriter { Reader, Author, Moderator };

/// One button, note or spacer under a page's text. It lives for one draw.
struct AnswerListEntry {
    /// A copy of a stored answer, or a record that the app made. Changing it never changes the book.
    Answer answer;
    EntryKind kind = EntryKind::Ordinary;

    /// It comes from a page of the book.
    bool regular = false;
    /// The author gets neither its target nor its edit icon.
    bool hideEdit = false;
    /// The timer that locks it is running.
    bool inactiveTimer = false;
    /// It has an `update`, and its conditions held when the list was built.
    bool activeUpdate = false;
    /// Its download starts as soon as it is drawn.
    bool instantLaunchFunc = false;

    /// Of a `TrueComment`: who wrote it, and the id to which a reply goes.
    CommentWriter writer = CommentWriter::Reader;
    std::optional<std::string> userId;
    /// Of a `UsedImage`: its link.
    std::string image;

    bool isComment() const { return answer.has(field::comment); }
    /// A note without any picture, which is set closer than an answer.
    bool isPlainComment() const;
    bool isSpacer() const { return answer.table().textView(field::text) == kSpacerText; }
    /// It is applied when its page is shown, and is never a reader's button.
    bool onlyComputes() const { return answer.isCalculation() || answer.has(field::merge); }
    bool hideFromPlayer() const { return kind == EntryKind::AuthorBack || answer.imageUrl(); }
    /// It opens the box in which a review or a reply is written.
    bool review() const { return kind == EntryKind::WriteReview || userId.has_value(); }
    bool setsBookPicture() const {
        return kind == EntryKind::SetCover || kind == EntryKind::SetBg || kind == EntryKind::SetPage;
    }
};

/// What a `Download` entry fetches.
struct DownloadOffer {
    bool images = false;
    bool sounds = false;
    /// Addresses between blanks. When given, only these are fetched.
    std::optional<std::string> contentList;
};

/// An entry that the app adds.
struct AppEntry {
    EntryKind kind = EntryKind::Ordinary;
    std::string text;
    std::optional<PageRef> id = kFirstPage;
    /// A field of its answer to switch on.
    std::optional<Field> flag;
    bool hideEdit = false;
};

/// All that one draw of a page shows under its text.
class AnswerList {
public:
    explicit AnswerList(Lua& lua) : lua_(&lua) {}

    /// The reference holds until the next entry is added.
    AnswerListEntry& add(const AppEntry& entry);
    void addNote(std::string text, PageRef id = kFirstPage);
    void addSpacers(int count);

    std::vector<AnswerListEntry> entries;
    std::vector<WidgetEntry> widgets;
    /// The texts of `merge` answers, which continue the page's text.
    std::string mergedText;
    /// Some answer has an `update`.
    bool hasUpdate = false;
    DownloadOffer download;

private:
    Lua* lua_;
};

}  // namespace moon
