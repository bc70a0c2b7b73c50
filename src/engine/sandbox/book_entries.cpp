/*
 * Gives book scripts their entries for reading and changing pages, saving the story, opening
 * dialogs and asking about downloads. Each handler unpacks the script's arguments and hands them
 * to a part of the engine or to the runner. The functions in `operations` and the tables such as
 * `pages` and `vars` are registered per run, so each `prepareRun` puts them back even if a script
 * has assigned over them.
 */
#include "core/core.h"
#include "core/maths.h"
#include "engine/content.h"
#include "engine/engine.h"
#include "engine/sandbox/bindings.h"
#include "script/utf8.h"

namespace moon {
namespace {

Value runLua(Bindings& bindings, const Args& args) {
    // The second argument is optional. Without it the kind is empty, which an error report shows
    // as `runLua`.
    return bindings.runner.run({.code = args.text(0), .kind = args[1].asText().value_or("")});
}

PageId getNewId(Bindings& bindings, const Args&) {
    return bindings.engine.book.getNewId();
}

void newPage(Bindings& bindings, const Args& args) {
    // A refusal becomes a script error, so the script cannot go on as if the page existed.
    if (!bindings.engine.book.newPage(args.table(0))) throw ScriptError("newPage: the page has no valid id");
}

void saveStory(Bindings& bindings, const Args& args) {
    // A script changes pages without saying which.
    bindings.engine.book.whatPartShouldISave.markAll();
    // Without an argument the save is a timed one; a truthy first argument makes it a hard one.
    bindings.engine.stories.saveStory(args[0].truthy() ? Save::Hard : Save::Timed);
}

Value getTableFromPage(Bindings& bindings, const Args& args) {
    return bindings.engine.book.getTableFromPage(args[0]);
}

bool saveTableToPage(Bindings& bindings, const Args& args) {
    // A missing page or table is answered with false, whereas a page that the book does not have
    // raises an error below.
    if (!args[0].truthy() || !args[1].truthy()) return false;
    if (!bindings.engine.book.saveTableToPage(args[0], args[1]))
        throw ScriptError("saveTableToPage: no such page");
    return true;
}

void showPage(Bindings& bindings, const Args& args) {
    bindings.runner.asApp([&] { bindings.engine.pipeline.userShowPage(args[0]); });
}

std::string contentName(Bindings&, const Args& args) {
    return nameForImages(args.text(0));
}

bool checkContentLoading(Bindings& bindings, const Args& args) {
    constexpr std::size_t kMaxListBytes = 1 << 20;
    // The limit is 1,048,576 bytes. Names beyond the cut have no part in the answer.
    return bindings.engine.downloads.checkLoadingContentInList(utf8::cut(args.text(0), kMaxListBytes));
}

bool checkContentLoadingInAllQuest(Bindings& bindings, const Args& args) {
    // A call without arguments asks about the images.
    const ContentKind kind = args[0].truthy() ? ContentKind::Sounds : ContentKind::Images;
    return bindings.engine.downloads.checkLoadingPicturesOrSounds(kind);
}

void dialog(Bindings& bindings, const Args& args) {
    Engine& engine = bindings.engine;
    // Functions found in the options are passed through this guard, since they are answers that
    // run after this call has returned.
    const auto guard = [&](const Value& function) { return engine.sandbox.guardDialogAnswer(function); };
    DialogOptions options = readDialogOptions(args[0], guard);
    // Set after the options are read, so the running book is the owner whatever the script's
    // record held.
    options.owner = bindings.runner.book();
    engine.core.dialogs.showMessage(std::move(options), DialogStyle::Book);
}

void hideDialog(Bindings& bindings, const Args&) {
    bindings.engine.core.dialogs.removeMessage();
}

double findAngleDegrees(Bindings&, const Args& args) {
    // The four numbers are x and y of the first point, then x and y of the second.
    return find_angle_degrees({args.number(0), args.number(1)}, {args.number(2), args.number(3)});
}

}  // namespace

void defineBookEntries(Bindings& bindings) {
    Environment& environment = bindings.environment;
    const Engine& engine = bindings.engine;

    const Lua::Field operations[] = {
        {"runLua", bindings.bind(runLua)},
        {"getNewId", bindings.bind(getNewId)},
        {"newPage", bindings.bind(newPage)},
        {"saveStory", bindings.bind(saveStory)},
        {"getTableFromPage", bindings.bind(getTableFromPage)},
        {"saveTableToPage", bindings.bind(saveTableToPage)},
        {"showPage", bindings.bind(showPage)},
        {"nameForImages", bindings.bind(contentName)},
        {"checkContentLoading", bindings.bind(checkContentLoading)},
        {"checkContentLoadingInAllQuest", bindings.bind(checkContentLoadingInAllQuest)},
        {"dialog", bindings.bind(dialog)},
        {"hideDialog", bindings.bind(hideDialog)},
    };
    for (const Lua::Field& operation : operations) {
        // The provider returns the function that was bound once above, so a run gets the same one
        // back without a new binding.
        environment.definePerRun(std::string(operation.name),
                                 [function = operation.value] { return function; });
    }

    // These lambdas ask the engine at the start of each run, so a table that was replaced since
    // the last run is picked up. They hold the engine by reference, so it has to outlive the
    // environment's use of them.
    environment.definePerRun("pages", [&engine] { return engine.book.pages().table(); });
    environment.definePerRun("history", [&engine] { return engine.history.pagesStack(); });
    environment.definePerRun("globalHistory", [&engine] { return engine.history.totalPagesStack(); });
    environment.definePerRun("vars", [&engine] { return engine.variables.vars(); });
    environment.definePerRun("global_vars", [&engine] { return engine.variables.globalVars(); });
    environment.definePerRun("g", [&engine] { return engine.variables.globalVars(); });

    // Defined for good rather than per run: a script that assigns over it keeps its own value
    // until the environment is reset.
    environment.define("findAngleDegrees", bindings.bind(findAngleDegrees));
}

}  // namespace moon
