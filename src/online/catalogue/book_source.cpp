/*
 * Picks where a launched book's pages come from by rules tried in order, so an earlier match hides
 * the later ones.
 */
#include "online/catalogue/book_source.h"

namespace moon {

BookSource chooseSource(const LaunchFacts& facts) {
    const bool onDevice = LaunchFacts::counted(facts.deviceLength) != 0;
    const bool asAuthor = facts.editing || facts.fromOwnList;
    if (facts.shipped && !asAuthor) return BookSource::Vault;
    if (onDevice && !facts.copiesDiffer() && !facts.editing) return BookSource::Device;
    if (facts.serverDown && (facts.editing || facts.inCollection)) return BookSource::DeviceInstead;
    // With 500 characters here and 480 on the server, an author is asked and a reader gets the
    // server's copy.
    if (facts.copiesDiffer()) return asAuthor || facts.ownBook ? BookSource::AskAuthor : BookSource::Server;
    return asAuthor ? BookSource::Server : BookSource::TapToLoad;
}

}  // namespace moon
