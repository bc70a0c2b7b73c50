/*
 * Turns trouble with saves into dialogs: an error that names the damaged key and, when the twin is
 * damaged too, a message that offers ways out.
 */
#include "core/damage_notice.h"

#include "core/core.h"

namespace moon {

void showDamageNotice(const Damage& damage, Core& core, MainMenu& mainMenu) {
    Translator& Rus = core.Rus;
    core.dialogs.showError(Rus("Сохранение в файле ") + damage.key +
                           Rus(" повреждено. Загрузка резервной версии."));
    if (!damage.twinDamaged) return;

    // Both actions hold references and are meant for after the message closes, so `core` and
    // `mainMenu` must still exist then.
    const auto openGroup = [&core] { core.platform.system.openUrl(core.settings.groupLink); };
    core.dialogs.showMessage({
        .header = Rus("Ошибка"),
        .text = Rus("Запасная версия ") + damage.key +
                Rus(" повреждена. Пожалуйста, обратитесь к разработчикам в группе ВК."),
        .answers = {{.text = Rus("Сообщить разработчикам"), .afterClose = openGroup},
                    {.text = Rus("OK")},
                    {.text = Rus("Выйти в меню"), .afterClose = [&mainMenu] { mainMenu.showMainMenu(); }}},
    });
}

void showSaveFailureNotice(Core& core) {
    core.dialogs.showError(
        core.Rus("Не удалось сохранить прогресс на устройстве. Проверьте, есть ли свободное место."));
}

}  // namespace moon
