#include "shell/support/network_diagnosis.h"

#include <algorithm>

#include "core/back_handlers.h"
#include "core/core.h"
#include "core/main.h"
#include "online/server/connectivity.h"
#include "online/server/server_client.h"

namespace moon {
namespace {

constexpr Milliseconds kFadeInTime = 150ms;
constexpr Milliseconds kProbeStep = 350ms;
constexpr Milliseconds kVerdictDelay = 250ms;

constexpr std::string_view kLabels[] = {"Соединение с Google", "Соединение с Яндекс", "Сервер Квестов"};
constexpr std::size_t kServerRow = 2;

}  // namespace

void NetworkDiagnosis::networkDiagWindow() {
    if (window_.isOpen()) return;
    results_.fill(Result::Waiting);
    finished_ = false;
    window_.open([this](const Group& content) { draw(content); });
    // Whatever screen lies beneath, the key closes the window alone.
    m.back.lendTo(window_.owner(), [this] { close(); });
    for (std::size_t row = 0; row < kProbes; ++row) {
        m.timers.after(kFadeInTime + kProbeStep * (row + 1), probing_, [this, row] { probe(row); });
    }
}

void NetworkDiagnosis::draw(const Group& content) {
    const ScreenMetrics& screen = m.screen;
    title_ = Text::create(content, {.text = title(),
                                    .x = screen.centerX,
                                    .y = 3 * screen.shx,
                                    .width = 0.8 * screen.sw,
                                    .anchor = anchor::kTop,
                                    .fontSize = 1.25 * screen.defaultFontSize,
                                    .align = Align::Center});

    const Group rows = Group::create(content);
    const double radius = 2.5 * screen.swx;
    double top = 0;
    for (std::size_t row = 0; row < kProbes; ++row) {
        const Text label = Text::create(rows, {.text = m.Rus(kLabels[row]),
                                               .x = radius + 5 * screen.swx,
                                               .y = top,
                                               .width = 0.65 * screen.sw,
                                               .anchor = anchor::kTopLeft,
                                               .fontSize = 1.05 * screen.defaultFontSize});
        dots_[row] = Circle::create(rows, {.y = top + label.height() / 2, .radius = radius});
        paintDot(row);
        top += label.height() + 3 * screen.shx;
    }
    rows.setPosition(screen.centerX - 0.4 * rows.width(), screen.centerY - rows.height() / 2);

    window_.addButton(
        m.Rus("Закрыть"), [this] { close(); }, 0.1);
}

std::string NetworkDiagnosis::title() const {
    return m.Rus(finished_ ? "Диагностика завершена" : "Идет диагностика...");
}

void NetworkDiagnosis::paintDot(std::size_t row) const {
    const Result result = results_[row];
    dots_[row].setColor(result == Result::Waiting    ? Color{1, 0.82, 0}
                        : result == Result::Answered ? Color{0, 1, 0}
                                                     : Color{1, 0, 0});
}

void NetworkDiagnosis::probe(std::size_t row) {
    const std::string url =
        row == kServerRow ? m.server.transport.pingUrl() : m.settings.probeAddresses.at(row);
    m.platform.http.get(formRequest(url), probing_, [this, row](const auto& answer) { record(row, answer); });
}

void NetworkDiagnosis::record(std::size_t row, const std::optional<HttpAnswer>& answer) {
    const Result result = !answer                        ? Result::NoAnswer
                          : isBalanceError(answer->body) ? Result::BalancePage
                                                         : Result::Answered;
    results_[row] = result;
    if (result == Result::Answered) m.connectivity.internetAvailable = true;
    if (row == kServerRow && result != Result::BalancePage) m.server.serverNotAvailable = !answer;

    paintDot(row);
    m.transitions.to(dots_[row], {.time = 200ms, .alpha = 0, .easing = Easing::InExpo});
    m.transitions.to(dots_[row], {.time = 250ms, .delay = 200ms, .alpha = 1, .easing = Easing::InExpo});
    if (!any(Result::Waiting)) m.timers.after(kVerdictDelay, probing_, [this] { giveVerdict(); });
}

bool NetworkDiagnosis::any(Result result) const {
    return std::ranges::find(results_, result) != results_.end();
}

void NetworkDiagnosis::giveVerdict() {
    std::string_view verdict =
        "Связь с серверами не установлена. Попробуйте проверить свой баланс, антивирус и разрешения "
        "приложения.";
    if (any(Result::Answered)) verdict = "Связь с серверами успешно установлена.";
    if (any(Result::BalancePage))
        verdict = "Связь с серверами не установлена. Попробуйте проверить свой баланс";
    finished_ = true;
    title_.setText(title());

    const auto coverInputsAgain = [this] {
        if (window_.isOpen()) m.zr_interface.hideAllNativeObjects();
    };
    m.dialogs.showMessage({.header = m.Rus("Диагностика завершена"),
                           .text = m.Rus(verdict),
                           .answers = {{.text = "Ok", .afterClose = coverInputsAgain}}});
}

void NetworkDiagnosis::close() {
    probing_.renew();
    window_.close();
}

}  // namespace moon
