// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "online/server/server_client.h"

namespace moon {

// Answers without any network: each request that takes a completion calls it before returning,
// with an empty table for comments and GaveUp for an upload.
ServerClient::ServerClient(Main& m) : m(m) {}
void ServerClient::loadComments(BookId book, std::function<void(Table comments)> done) {
    done({});
}
void ServerClient::updateExactBook(const OpenBook& book, std::function<void(UploadResult)> done) {
    done(UploadResult::GaveUp);
}
void ServerClient::getDefaultBook(Callback done) {
    done();
}
void ServerClient::resetConnectPul() {}

}  // namespace moon
