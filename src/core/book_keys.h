#pragma once

#include <string>
#include <string_view>

namespace moon {

/// The end of a storage key that belongs to one book. `storyName + suffix` gives the key.
struct KeySuffix {
    std::string_view text;
};

inline std::string operator+(const std::string& storyName, KeySuffix suffix) {
    return storyName + std::string(suffix.text);
}

/// The storage keys of a book. Its pages lie under the story name itself, or in parts below it.
namespace book_key {

// About the book, as plain texts.
inline constexpr KeySuffix name{"name"};
inline constexpr KeySuffix state{"state"};
inline constexpr KeySuffix bookId{"bookId"};
inline constexpr KeySuffix len{"len"};
inline constexpr KeySuffix cover{"cover"};
/// The cover that the author set, until an upload takes it to the server.
inline constexpr KeySuffix coverToUpload{"coverToUpload"};
inline constexpr KeySuffix genre{"genre"};
/// The state and the genre that the author chose, until an upload takes them to the server. `state`
/// and `genre` keep what the server has.
inline constexpr KeySuffix stateToUpload{"stateToUpload"};
inline constexpr KeySuffix genreToUpload{"genreToUpload"};
inline constexpr KeySuffix likes{"likes"};
inline constexpr KeySuffix dislikes{"dislikes"};
inline constexpr KeySuffix storyViews{"storyViews"};

// The reader's marks and place, as plain texts.
inline constexpr KeySuffix like{"like"};
inline constexpr KeySuffix superLike{"superLike"};
inline constexpr KeySuffix currentPage{"currentPage"};
inline constexpr KeySuffix tab{"tab"};
/// "1" from a jump to page 1 until another page is drawn.
inline constexpr KeySuffix lastCalcSaved{"lastCalcSaved"};

// The reader's progress, as JSON.
inline constexpr KeySuffix pagesStack{"pagesStack"};
inline constexpr KeySuffix assocPagesStack{"assocPagesStack"};
inline constexpr KeySuffix totalPagesStack{"totalPagesStack"};
inline constexpr KeySuffix vars{"vars"};
inline constexpr KeySuffix globalVars{"globalVars"};
inline constexpr KeySuffix soundsData{"soundsData"};
inline constexpr KeySuffix timers{"timers"};
inline constexpr KeySuffix paidAnswers{"paidAnswers"};
inline constexpr KeySuffix missingContent{"missingContent"};

// The author's working files.
inline constexpr KeySuffix search_backup{"search_backup"};
inline constexpr KeySuffix strings{"_strings"};
inline constexpr KeySuffix csv{"_csv"};

inline std::string comments(const std::string& storyName) {
    return "comments" + storyName;
}

inline std::string translation(const std::string& storyName, std::string_view language) {
    return storyName + "_" + std::string(language);
}

/// Keys that say which book was open last, and how.
namespace last {
/// "1" when the page that a reader saw last had a script among its answers.
inline constexpr std::string_view RFLC = "RFLC";
inline constexpr std::string_view storyName = "storyName";
inline constexpr std::string_view bookIsFromVault = "bookIsFromVault";
/// "yes" while the author's own books are open; any other text means reading.
inline constexpr std::string_view canEdit = "canEdit";
/// "1" once a page has been shown.
inline constexpr std::string_view lastLaunch = "lastLaunch";
}  // namespace last

}  // namespace book_key
}  // namespace moon
