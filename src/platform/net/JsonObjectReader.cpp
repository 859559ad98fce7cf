/*
 * Reads typed members from a JSON object using Qt's parser. parse() puts the object into an Impl
 * that copies of the reader share and cannot change, and string() and number() look members up in
 * it by name.
 */
#include "platform/net/JsonObjectReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace qm {

struct JsonObjectReader::Impl {
    QJsonObject object;

    // A missing name gives an undefined value, which fails the type checks in string() and
    // number() and so comes back as none.
    QJsonValue member(std::string_view name) const
    {
        return object.value(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
};

JsonObjectReader::JsonObjectReader(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

std::optional<JsonObjectReader> JsonObjectReader::parse(std::string_view text)
{
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    // An array at the top level is valid JSON but is refused here.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return JsonObjectReader(std::make_shared<const Impl>(Impl{document.object()}));
}

std::optional<std::string> JsonObjectReader::string(std::string_view name) const
{
    const QJsonValue value = m_impl->member(name);
    if (!value.isString()) return std::nullopt;
    return value.toString().toStdString();
}

std::optional<double> JsonObjectReader::number(std::string_view name) const
{
    const QJsonValue value = m_impl->member(name);
    // No conversion takes place: a member holding the string "5" is not a number.
    if (!value.isDouble()) return std::nullopt;
    return value.toDouble();
}

}  // namespace qm
