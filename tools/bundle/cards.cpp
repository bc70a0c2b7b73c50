/*
 * Parses the cards and writes them back in compact form, so malformed JSON stops the build.
 */
#include "bundle/cards.h"

#include <QJsonDocument>

#include "bundle/files.h"

namespace moon::bundle {

void buildCards(const Folders& folders) {
    const QJsonDocument cards = readJson(folders.content / "cards.json");
    writeFile(folders.bundle / "cards/cards.json", cards.toJson(QJsonDocument::Compact).toStdString());
}

}  // namespace moon::bundle
