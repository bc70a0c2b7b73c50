/*
 * Spells each variable name once, so that code reading a variable and code writing it cannot drift
 * apart. The constants are views of literals and stay valid for the whole run, while the functions
 * after them build a new std::string on each call, which a Name made from it must not outlive. The
 * first group stands again, in the same order, in allSystemGlobalVars, and a name added to the
 * group alone would not be taken from a slot. Changing a string cuts the app off from values
 * already stored under it.
 */
#pragma once

#include <string>
#include <string_view>

/// The global variables that the app itself reads or writes, without their "global " prefix.
/// docs/book-format.md says what each does.
namespace moon::sysvar {

using Name = std::string_view;

// Those that a save slot restores.
inline constexpr Name background = "background";
inline constexpr Name theme = "theme";
inline constexpr Name autorun = "autorun";
// The string has a space where the identifier has an underscore, as has "invert text color" below.
// Other names, such as "bg_music", do contain underscores, so a string cannot be derived from its
// identifier.
inline constexpr Name autorun_after = "autorun after";
inline constexpr Name transition = "transition";
inline constexpr Name invert_text_color = "invert text color";
inline constexpr Name current_id = "current_id";
inline constexpr Name previous_id = "previous_id";
inline constexpr Name fullscreen = "fullscreen";
inline constexpr Name fullscreen_on_first_page = "fullscreen_on_first_page";
inline constexpr Name image_part_of_screen = "image_part_of_screen";
inline constexpr Name bg_music = "bg_music";
inline constexpr Name switch_page_sound = "switch_page_sound";
inline constexpr Name play_sound_once = "play_sound_once";
inline constexpr Name tab = "tab";
inline constexpr Name withoutAd = "withoutAd";
inline constexpr Name safePage = "safePage";
inline constexpr Name side_menu = "side_menu";
inline constexpr Name blockNightMode = "blockNightMode";
inline constexpr Name noDownload = "noDownload";
inline constexpr Name instantDownload = "instantDownload";
inline constexpr Name menu_background = "menu_background";
inline constexpr Name reloadFunctions = "reloadFunctions";
inline constexpr Name defaultBgAnswerImage = "defaultBgAnswerImage";

// Set by authors.
inline constexpr Name base_layer_color = "base_layer_color";
// The names of this group are absent from allSystemGlobalVars, so loading a slot does not take
// them from it. The same holds for the group that the app sets.
inline constexpr Name base_layer_alpha = "base_layer_alpha";
inline constexpr Name blockSaves = "blockSaves";
inline constexpr Name blockSwipeLeftMenu = "blockSwipeLeftMenu";
inline constexpr Name disableAuthorButton = "disableAuthorButton";
inline constexpr Name font = "font";
inline constexpr Name noScroll = "noScroll";
inline constexpr Name right_icon = "right_icon";
inline constexpr Name standartDialogOptions = "standartDialogOptions";

// Set by the app, for scripts and conditions.
inline constexpr Name isWindows = "isWindows";
inline constexpr Name version = "version";
inline constexpr Name isAuthor = "isAuthor";
inline constexpr Name networkConnection = "networkConnection";
inline constexpr Name time = "time";
inline constexpr Name menuOpened = "menuOpened";
inline constexpr Name userInQuest = "userInQuest";
inline constexpr Name disableMusicSetting = "disableMusicSetting";

/// A misspelling that old saves still hold.
inline constexpr Name previos_id = "previos_id";

/// The name under which a reading thread other than the main one keeps its own value: "autorun_2".
inline std::string inThread(Name name, int tab) {
    // Thread 0 is the main one and uses the bare name, so its values need no suffix. The suffix is
    // put after the name as it is spelled: autorun_after in thread 1 becomes "autorun after_1".
    return tab == 0 ? std::string(name) : std::string(name) + "_" + std::to_string(tab);
}

// A widget's picture, caption and scripts.
inline std::string widgetLink(const std::string& id) {
    // The id stands between two words with single spaces: id "7" gives "widget 7 link".
    return "widget " + id + " link";
}
inline std::string widgetText(const std::string& id) {
    return "widget " + id + " text";
}
inline std::string lua_text_widget(const std::string& id) {
    // Here the id follows without a separator: id "7" gives "lua_text_widget7". lua_tap joins its
    // id the same way, unlike the two spaced forms above.
    return "lua_text_widget" + id;
}
inline std::string lua_tap(const std::string& id) {
    return "lua_tap" + id;
}

/// What loading a save slot takes from the slot's global variables.
inline constexpr Name allSystemGlobalVars[] = {background,
                                               theme,
                                               autorun,
                                               autorun_after,
                                               transition,
                                               invert_text_color,
                                               current_id,
                                               previous_id,
                                               fullscreen,
                                               fullscreen_on_first_page,
                                               image_part_of_screen,
                                               bg_music,
                                               switch_page_sound,
                                               play_sound_once,
                                               tab,
                                               withoutAd,
                                               safePage,
                                               side_menu,
                                               blockNightMode,
                                               noDownload,
                                               instantDownload,
                                               menu_background,
                                               reloadFunctions,
                                               defaultBgAnswerImage};

}  // namespace moon::sysvar
