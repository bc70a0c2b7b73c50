/*
 * Wires the parts of the book engine together and snapshots the open book for the profile. Parts
 * receive references to the ones they work with, and two adapters pass the sandbox and the stored
 * variables on as plain functions.
 */
#include "engine/engine.h"

#include "core/core.h"

namespace moon {
namespace {

// Only the reference is captured, so the function can be made before the sandbox is built; calling
// it needs the finished sandbox.
ScriptRunner runnerOf(Sandbox& sandbox) {
    return
        [&sandbox](std::string_view code, std::string_view kind) { return sandbox.runDeployLua(code, kind); };
}

StoredVariable storedVariablesOf(const Progress& progress) {
    return [&progress](std::string_view book, std::string_view name) {
        return progress.storedVariable(book, name);
    };
}

}  // namespace

// Since the parameter is called given, ports below means the member copy, which the parts can go
// on referring to after the constructor returns.
Engine::Engine(Core& core, const Ports& given)
    : core(core),
      ports(given),
      book(core.lua),
      variables(core.lua),
      history(core.lua, core.profile),
      sounds(core, book),
      answerTimers(core, book),
      bookFiles(core),
      downloads(core, ports, book, pipeline),
      progress({core, ports, book, variables, history, sounds, answerTimers, downloads.queueImageLoader}),
      conditions({core.lua, book, variables, history, core.edition, core.balance, runnerOf(sandbox)}),
      operators({core.lua, book, variables, history, progress, core.platform.random,
                 storedVariablesOf(progress), runnerOf(sandbox)}),
      visits({core, ports, book, variables, history, progress}),
      pipeline({core, ports, book, variables, history, conditions, progress, visits, downloads}),
      stories({core, ports, book, bookFiles, progress, operators, pipeline, sandbox}),
      check(core, ports, book, history),
      imageSetters({core, ports, book, downloads, pipeline, stories}),
      sandbox(*this) {}

OpenBookState Engine::openBookState() const {
    // A closed book still has its last id, so this check is what keeps that id out of the result.
    if (!book.isOpen()) return {.canEdit = book.canEdit};
    return {
        .storyName = book.storyName(),
        .bookId = book.bookId(),
        .name = book.name,
        .state = static_cast<int>(book.stateToUpload()),
        .currentPage = book.currentPage,
        .tab = book.tab,
        .like = book.like,
        .superLike = book.superLike,
        .pagesStack = history.pagesStack(),
        .assocPagesStack = history.assocPagesStack(),
        .canEdit = book.canEdit,
    };
}

}  // namespace moon
