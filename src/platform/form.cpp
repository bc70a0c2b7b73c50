/*
 * Turns key and value pairs into a form body and back, splitting before it unescapes, so an
 * escaped "&" or "=" stays inside its value.
 */
#include "platform/form.h"

#include <QByteArray>
#include <QList>

namespace moon::form {
namespace {

std::string decodeValue(QByteArray value) {
    // Plus signs go first: replaced after decoding, a real plus sent as "%2B" would become a blank
    // too.
    return QByteArray::fromPercentEncoding(value.replace('+', ' ')).toStdString();
}

}  // namespace

std::string encodeValue(std::string_view value) {
    return QByteArray::fromRawData(value.data(), std::ssize(value)).toPercentEncoding().toStdString();
}

std::string encode(const Fields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += encodeValue(key) + '=';
        body += encodeValue(value);
    }
    return body;
}

Fields decode(std::string_view body) {
    Fields fields;
    for (const QByteArray& field : QByteArray::fromRawData(body.data(), std::ssize(body)).split('&')) {
        if (field.isEmpty()) continue;
        // Only the first "=" splits: "a=b=c" gives "a" and "b=c", while a bare "a" gets an empty
        // value.
        const qsizetype keyLength = field.contains('=') ? field.indexOf('=') : field.size();
        fields.emplace_back(decodeValue(field.left(keyLength)), decodeValue(field.mid(keyLength + 1)));
    }
    return fields;
}

}  // namespace moon::form
