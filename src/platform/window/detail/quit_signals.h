#pragma once

#include <QSocketNotifier>
#include <array>

namespace moon::detail {

/// While it exists, SIGTERM, SIGINT and SIGHUP end the event loop in good order in place of killing
/// the process. A second such signal does kill it.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();

private:
    std::array<int, 2> pipe_{-1, -1};
    QSocketNotifier notifier_{QSocketNotifier::Read};
};

}  // namespace moon::detail
