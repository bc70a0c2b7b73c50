#pragma once

#include <functional>

#include "engine/ports.h"
#include "platform/timers.h"

namespace moon {

struct Main;

/// Every request to the maker's server.
class ServerClient {
public:
    explicit ServerClient(Main& m);

    void loadComments(BookId book, std::function<void(Table comments)> done);
    void updateExactBook(const OpenBook& book, std::function<void(UploadResult)> done);
    void getDefaultBook(Callback done);
    void resetConnectPul();

    bool serverNotAvailable = false;

private:
    Main& m;
};

}  // namespace moon
