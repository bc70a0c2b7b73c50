#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <string_view>

#include "script/json.h"

/// The stand-in reads and writes JSON with Qt, not with the app's codec, so that the two ends do not
/// share their mistakes.
namespace moon::stand_in {

inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text);
}

inline std::string plainJson(const auto& arrayOrObject) {
    return QJsonDocument(arrayOrObject).toJson(QJsonDocument::Compact).toStdString();
}

inline std::string escapedJson(const auto& arrayOrObject) {
    return json::escape(plainJson(arrayOrObject));
}

inline QJsonDocument readEscapedJson(std::string_view text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(json::unescape(text)));
}

/// 0 for anything but digits.
inline std::int64_t toInteger(std::string_view text) {
    return toQt(text).toLongLong();
}

}  // namespace moon::stand_in
