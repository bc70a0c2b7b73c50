#include "shell/support/emergency_help.h"

#include "core/core.h"
#include "core/main.h"
#include "core/signed_module.h"
#include "economy/notices.h"
#include "engine/engine.h"
#include "online/server/server_client.h"
#include "platform/form.h"
#include "platform/log.h"
#include "script/text.h"

namespace moon {
namespace {

/// The table that a module knows as `m`.
Table moduleAccess(Main& m) {
    Lua& lua = m.lua;
    const auto listFiles = [&m](const Args&) {
        const Table names = m.lua.newTable();
        for (const std::string& name : m.platform.files.list(Directory::Documents)) names.append(name);
        return names;
    };
    return lua.record({
        {"loadData", lua.function([&m](const Args& args) { return m.storage.loadData(args.text(0)); })},
        {"saveData",
         lua.function([&m](const Args& args) { return m.storage.saveData(args.text(0), args[1]); })},
        {"loadJson", lua.function([&m](const Args& args) { return m.storage.loadJson(args.text(0)); })},
        {"saveJson",
         lua.function([&m](const Args& args) { return m.storage.saveJson(args.text(0), args[1]); })},
        {"deleteFileAndBackup",
         lua.function([&m](const Args& args) { return m.storage.deleteFileAndBackup(args.text(0)); })},
        {"listFiles", lua.function(listFiles)},
        {"profile", m.profile.record()},
        {"updateProfile", lua.function([&m](const Args&) { m.profile.updateProfile(); })},
        {"bookId", m.book.bookId()},
        {"storyName", m.book.storyName()},
        {"currentPage", m.book.currentPage},
        {"pages", m.book.pages().table()},
        {"vars", m.variables.vars()},
        {"globalVars", m.variables.globalVars()},
        {"pagesStack", m.history.pagesStack()},
        {"saveStory", lua.function([&m](const Args&) { m.stories.saveStory(Save::Hard); })},
        {"saveProgress", lua.function([&m](const Args&) { m.progress.save(); })},
        {"showPage", lua.function([&m](const Args& args) {
             m.pipeline.showPage(AskedBy::Reader, PageRef::from(args[0]));
         })},
        {"copyToClipboard", lua.function([&m](const Args& args) { m.system.copyToClipboard(args.text(0)); })},
        {"clipboardText", lua.function([&m](const Args&) { return m.system.clipboardText(); })},
    });
}

std::string pathSegment(std::string_view name) {
    // A form writes a blank as "+", which in a path is just a plus sign.
    return krumoReplace(form::encodeValue(name), "+", "%20").text;
}

}  // namespace

void EmergencyHelp::emergencyDialog() {
    if (window_.isOpen()) return;
    window_.open([this](const Group& content) { draw(content); });
    m.back.lendTo(window_.owner(), [this] { window_.close(); });
}

void EmergencyHelp::draw(const Group& content) {
    window_.addButton(m.Rus("Закрыть"), [this] { window_.close(); });
    window_.addButton(m.Rus("Продолжить"), [this] { window_.close([this] { fetchModule(); }); });
    window_.placeAboveButtons(Text::create(
        content,
        {.text = m.Rus(
             "Скопируйте текст, полученный от разработчиков, в буфер обмена вашего устройства и нажмите "
             "кнопку \"Продолжить\".\nРезультат тоже будет записан в буфер обмена."),
         .width = 0.8 * m.screen.sw,
         .fontSize = 1.1 * m.screen.defaultFontSize,
         .align = Align::Center}));
}

void EmergencyHelp::fetchModule() {
    const std::string name = m.system.clipboardText();
    if (name.empty()) return;
    m.server.scripts.loadLua(
        m.settings.serverAddress + "helpModules/" + pathSegment(name), [this, name](const std::string& text) {
            const std::string outcome =
                run(name, text) ? m.Rus("Все прошло успешно. Сообщите о результатах разработчику.")
                                : m.Rus("Что-то пошло не так");
            m.notices.animate_new_announce(outcome, Toast::Forced);
        });
}

bool EmergencyHelp::run(std::string_view name, const std::string& signedText) {
    const auto code = verifyModule(signedText, name, m.settings.helpModulePublicKey);
    if (!code) {
        log_message("The help module does not bear the maker's signature for this name.");
        return false;
    }
    m.lua.globals().set("m", moduleAccess(m));
    const CallResult result = m.lua.runCode(*code);
    m.lua.globals().erase("m");
    if (result.error) log_message("The help module failed: " + *result.error);
    return result.first().truthy();
}

}  // namespace moon
