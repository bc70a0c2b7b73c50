#pragma once

namespace moon {

class Ads;
class Analytics;
class AnswerTimers;
class Answers;
class BackHandlers;
class Background;
class Balance;
class BestList;
class BookFiles;
class Bookmarks;
class BusyLock;
class CardsGame;
class Catalogue;
class Check;
class Clock;
class Collection;
class Commands;
class Conditions;
class Connectivity;
class Dialogs;
class Downloads;
class Editors;
class EmergencyHelp;
class Forms;
class History;
class IdSource;
class ImageSetters;
class InterfaceKit;
class Launcher;
class LeftMenu;
class Levels;
class Lua;
class MainMenuScreen;
class NativeAlerts;
class Navigator;
class NetworkDiagnosis;
class Notices;
class OpenBook;
class Operators;
class OutsideServices;
class PageAnimations;
class PageScreen;
class Pipeline;
class Profile;
class Progress;
class Publishing;
class QuickBooks;
class Random;
class Relayout;
class RightMenu;
class Sandbox;
class SaveSlots;
class Scene;
class SearchScreen;
class ServerClient;
class Sounds;
class StartScreens;
class Startup;
class Storage;
class Stories;
class System;
class Timers;
class TopControls;
class Transitions;
class Translator;
class Variables;
class Visits;
struct Account;
struct Core;
struct Edition;
struct Engine;
struct Platform;
struct RunFlags;
struct ScreenMetrics;
struct Settings;
struct StartupTexts;

/// The directory of one run's objects, known everywhere as `m`. It owns nothing and includes nothing:
/// a file includes the headers of the objects that it uses.
///
/// All of them live as long as the run. A constructor may use the platform, the core and the engine,
/// but no object of the feature folders, since that may not have been built yet.
struct Main {
    Platform& platform;
    const Clock& clock;
    Timers& timers;
    Scene& scene;
    Transitions& transitions;
    System& system;
    Random& random;

    Core& core;
    const Edition& edition;
    const Settings& settings;
    const Balance& balance;
    Lua& lua;
    IdSource& ids;
    Storage& storage;
    const BestList& bestList;
    ScreenMetrics& screen;
    Account& account;
    Profile& profile;
    Translator& Rus;
    RunFlags& run;
    StartupTexts& texts;
    BackHandlers& back;
    InterfaceKit& zr_interface;
    Dialogs& dialogs;
    NativeAlerts& alerts;
    Relayout& relayout;

    Engine& engine;
    OpenBook& book;
    Variables& variables;
    History& history;
    Sounds& sounds;
    AnswerTimers& answerTimers;
    BookFiles& bookFiles;
    Downloads& downloads;
    Progress& progress;
    Conditions& conditions;
    Operators& operators;
    Visits& visits;
    Pipeline& pipeline;
    Stories& stories;
    Check& check;
    ImageSetters& imageSetters;
    Sandbox& sandbox;

    // presentation/
    PageScreen& page;
    PageAnimations& animations;
    Answers& answers;
    Editors& editors;

    // shell/
    Background& background;
    BusyLock& busy;
    LeftMenu& side_menu;
    RightMenu& right_side_menu;
    MainMenuScreen& mainMenu;
    Forms& forms;
    StartScreens& startScreens;
    NetworkDiagnosis& diagnosis;
    EmergencyHelp& emergency;
    Startup& startup;

    // online/
    ServerClient& server;
    Connectivity& connectivity;
    OutsideServices& outside;
    Catalogue& catalogue;
    Launcher& launcher;
    QuickBooks& quickBooks;

    // economy/
    Notices& notices;
    Analytics& analytics;
    Ads& ads;
    Bookmarks& bookmarks;
    SaveSlots& slots;
    Levels& levels;
    Collection& collection;
    CardsGame& cardsGame;

    // authoring/
    TopControls& topControls;
    Navigator& navigator;
    Commands& commands;
    Publishing& publishing;
    SearchScreen& search;
};

}  // namespace moon
