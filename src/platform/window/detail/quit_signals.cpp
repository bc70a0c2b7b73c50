/*
 * Turns three termination signals into a normal end of the event loop: the handler writes a byte
 * to a pipe, and a notifier at its other end calls `exit`.
 */
#include "platform/window/detail/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>

namespace moon::detail {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

/// A signal handler has no other way to its state than a global.
volatile std::sig_atomic_t wakeDescriptor = -1;

void wakeEventLoop(int) {
    // The interrupted code may be about to read `errno`, which `write` can change.
    const int savedError = errno;
    [[maybe_unused]] const auto written = ::write(wakeDescriptor, "", 1);
    errno = savedError;
}

}  // namespace

QuitSignals::QuitSignals() {
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeDescriptor = pipe_[1];
    notifier_.setSocket(pipe_[0]);
    notifier_.setEnabled(true);
    QObject::connect(&notifier_, &QSocketNotifier::activated, [] { QCoreApplication::exit(); });

    struct sigaction action {};
    action.sa_handler = wakeEventLoop;
    // The first signal restores the default action, so a second of the same kind ends a process
    // whose loop is stuck.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    if (pipe_[0] < 0) return;
    for (const int signal : kSignals) std::signal(signal, SIG_DFL);
    notifier_.setEnabled(false);
    for (const int descriptor : pipe_) ::close(descriptor);
}

}  // namespace moon::detail
