/*
 * Puts together everything listed under a page, for authors and readers alike. The page's own
 * answers are loaded first, because the choice of the entries that follow depends on whether there
 * are any. Mode entries, variable dump, author tools and comments are then appended in order.
 * Last, the image chooser, the preview placeholders or a download prompt may clear the list and
 * take its place.
 */
#include "presentation/answers/list/list_builder.h"

#include "core/core.h"
#include "core/main.h"
#include "engine/break_text.h"
#include "engine/engine.h"
#include "online/catalogue/catalogue.h"
#include "presentation/answers/answer_button.h"
#include "presentation/answers/answers.h"
#include "presentation/answers/list/author_entries.h"
#include "presentation/answers/list/community_entries.h"
#include "presentation/answers/list/content_check.h"
#include "presentation/answers/list/page_load.h"
#include "presentation/answers/list/page_sounds.h"
#include "presentation/answers/list/variable_dump.h"

namespace moon {
namespace {

/// They let a reader scroll the last answer up from the edge of the screen.
constexpr int kClosingSpacers = 5;

// Serves a single build, which moves list_ out at the end. It keeps references to the view and its
// options, so the view must outlive it.
class ListBuilder {
public:
    ListBuilder(Main& m, const PageView& view) : m(m), view_(view) {}

    AnswerList build(PageSounds& sounds) {
        const PageContent pageContent = loadPageAnswers(m.engine, view_.id, options_, list_);
        sounds.followVariables();
        addModeEntries();
        const auto pagePrompt = promptFor(pageContent);
        addVariableDump();
        if (m.book.canEdit) addAuthorTools();
        list_.addSpacers(1);
        addComments();

        // Each of these clears the list, so the last one that applies wins: a download prompt
        // replaces an image chooser.
        if (m.answers.nowLetsSelectImage()) showImageChooser();
        if (isPreview()) showPlaceholders();
        // A preview ignores the prompt for the book but not the one for the page.
        if (pagePrompt || (bookPrompt_ && !isPreview())) showDownloadPrompt(pagePrompt);

        if (!m.book.canEdit && !view_.fullscreen) list_.addSpacers(kClosingSpacers);
        return std::move(list_);
    }

private:
    bool onFirstPage() const { return view_.id == kFirstPage; }
    bool isPreview() const { return options_.isDemoPage || options_.isNewDemoPage; }
    bool isOwnBook() const {
        return m.book.canEdit || m.catalogue.lastAllBooksCommand == ListCommand::MyBooks;
    }
    bool showsCommunity() const { return !m.edition.SINGLE_BOOK_MODE && !m.run.FIRSTLAUNCH; }
    // History positions count from 1 with the top at size(), so with three entries this is the
    // second.
    std::optional<PageRef> belowTop() const { return m.history.at(m.history.size() - 1); }
    AuthorPosition authorPosition() const { return {view_.id, previousPageOf(view_), belowTop()}; }
    LikeState likeState() const { return {m.book.like, m.book.superLike == 1, m.profile.superLikesCount()}; }

    // The order of the cases matters. Authors never reach the reader's cases, and a missing page
    // is a dead end even if it is page 1, whereas a page 1 that merely has no answers is not. A
    // dead end without an earlier page adds nothing.
    void addModeEntries() {
        if (m.book.canEdit) {
            addAuthorEntries(list_, m.Rus, authorPosition());
        } else if (view_.args.noPage || (!onFirstPage() && list_.entries.empty())) {
            if (const auto previous = belowTop()) addDeadEndEntries(list_, m.Rus, *previous);
        } else if (onFirstPage()) {
            addFirstPageEntries();
        } else if (!m.edition.SINGLE_BOOK_MODE && !m.variables.isOn(sysvar::fullscreen) &&
                   m.profile.editorMode()) {
            addAuthorNoteEntries(list_, m.Rus);
        }
    }

    void addFirstPageEntries() {
        // A reader with progress worth continuing gets the continue entries in place of the page's
        // answers. Progress is restarted only in the other case.
        if (m.history.worthContinuing()) {
            list_.entries.clear();
            addContinueEntries(list_, m.Rus, m.history.top().value_or(kFirstPage));
        } else {
            list_.addSpacers(1);
            m.progress.restart(Restart::PlayThrough);
        }
        // Set nowhere else, so bookPrompt_ stays empty for authors and away from page 1.
        bookPrompt_ = checkBookContent(m.engine, options_);

        if (!showsCommunity()) return;
        // Nobody is asked to rate their own book, but the review entries are added for it all the
        // same.
        if (!isOwnBook()) addLikeEntries(list_, m.Rus, likeState());
        addReviewEntries(list_, m.Rus);
    }

    std::optional<PageContentPrompt> promptFor(const PageContent& content) const {
        // A list in the options goes before the page's own. The settings are chosen separately, so
        // a list from the options can still go with the settings of the page.
        const auto contentList = options_.pageWithLoad ? options_.pageWithLoad : content.contentList;
        if (!contentList || options_.dontCheckLoadPicturesOrSounds) return std::nullopt;
        if (m.downloads.checkLoadingContentInList(*contentList)) return std::nullopt;
        // noAutoDownload overrules the rest: without it, one of the three conditions is enough for
        // the download to start by itself.
        return PageContentPrompt{
            .contentList = *contentList,
            .settings = options_.contentListSettings ? options_.contentListSettings.copy() : content.settings,
            .page = view_.id,
            .startsByItself = !options_.noAutoDownload &&
                              (m.edition.SINGLE_BOOK_MODE || m.balance.isQuestMonetized(m.book.bookId()) ||
                               m.variables.isOn(sysvar::instantDownload)),
        };
    }

    void addVariableDump() {
        if (!isOwnBook() || !m.profile.showVars() || view_.fullscreen) return;
        const std::string dump =
            m.Rus("Используемые переменные:") + "\n" +
            variableDump(m.variables, m.profile.sortVars() ? DumpOrder::Sorted : DumpOrder::AsStored);

        // In author mode 5.5 layout units are taken off: a page width of 400 with swx at 2 gives
        // 320 - 11 = 309.
        const double width = 0.8 * view_.width - (m.book.canEdit ? 5.5 * m.screen.swx : 0);
        // A temporary group, used just to break the dump into blocks that fit. Their text is
        // copied into remarks, and the group is removed so that nothing of it stays on the page.
        const Group measured = Group::create(view_.group);
        std::vector blocks{
            Text::create(measured, {.text = dump, .width = width, .fontSize = m.screen.fontSize})};
        breakText(blocks, width, measured, m.screen);
        for (const Text& block : blocks) addRemark(list_, block.text());
        measured.remove();
    }

    void addAuthorTools() {
        const Customisation& customs = view_.args.customs;
        if (onFirstPage())
            addBookPictureEntries(list_, m.Rus, {m.profile.cover(), customs.bgImg, customs.pageImg});
        addHistoryEntries(list_, m.Rus, m.history.pagesStack(), view_.id);

        // Left empty unless the options ask for the search, which makes the list show the entry
        // that starts it.
        std::span<const PageId> leadingHere;
        if (options_.showPagesWhichGoToCurrent) leadingHere = m.check.pagesWhichGoToCurrent();
        addPagesLeadingHere(list_, m.Rus, m.book.pages(), leadingHere);

        std::optional<Problems> problems;
        // The report comes with the view and the next page from the check. Without lookForMissing
        // the value stays empty, and the entry that runs the check is shown.
        if (options_.lookForMissing) problems = {view_.report, m.check.nextProblemPageId()};
        addProblems(list_, m.Rus, problems);
    }

    void addComments() {
        if (!showsCommunity()) return;
        showComments(list_, m.Rus, m.lua, m.book.comments,
                     {m.book.canEdit, view_.id, m.profile.userIdGen3()});
    }

    // These three take the place of all that has been listed.

    void showImageChooser() {
        list_.entries.clear();
        addImageChooser(list_, m.Rus, authorPosition(), m.settings, m.profile.used_images());
    }

    void showPlaceholders() {
        list_.entries.clear();
        // Tested first, so if both preview options are set, the list holds the loading note and
        // nothing to press.
        if (options_.isDemoPage) return list_.addNote(m.Rus("Идёт загрузка..."));
        list_.add({.kind = EntryKind::LoadPreviewedBook, .text = m.Rus("Нажмите, чтобы загрузить квест.")});
        addLikeOffers(list_, m.Rus, likeState());
    }

    // Needs pagePrompt or bookPrompt_ to be set, as bookPrompt_ is read without a test when there
    // is no page prompt. The page's prompt goes first if both are there.
    void showDownloadPrompt(const std::optional<PageContentPrompt>& pagePrompt) {
        list_.entries.clear();
        if (pagePrompt) {
            addPageContentPrompt(list_, m.Rus, *pagePrompt);
        } else {
            addBookContentPrompt(list_, m.Rus, *bookPrompt_);
        }
        // Clearing the list also removed the ratings and comments of page 1, so they are added
        // again below the prompt. The review entries are not.
        if (!onFirstPage()) return;
        if (!m.edition.SINGLE_BOOK_MODE && !isOwnBook()) addLikeEntries(list_, m.Rus, likeState());
        addComments();
    }

    Main& m;
    const PageView& view_;
    // Members are initialised in the order declared, so this has to stay below view_, and list_
    // below m.
    const ShowPageOptions& options_ = view_.args.options;
    AnswerList list_{m.lua};
    std::optional<BookContentPrompt> bookPrompt_;
};

}  // namespace

AnswerList buildAnswerList(Main& m, const PageView& view, PageSounds& sounds) {
    return ListBuilder(m, view).build(sounds);
}

}  // namespace moon
