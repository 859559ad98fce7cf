/*
 * Picks an encoding for the reply bytes, then either copies them as they are or converts them
 * through UTF-16 to UTF-8.
 */
#include "platform/net/ReplyText.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <optional>

namespace qm {

namespace {

// Matches in any letter case, with or without quotes: text/html; Charset="ISO-8859-1" yields
// ISO-8859-1. A name Qt has no encoding for gives nullopt, just like a missing charset, so the
// caller falls back to UTF-8.
std::optional<QStringConverter::Encoding> charsetOf(const std::string& contentType)
{
    static const QRegularExpression CHARSET(R"(charset\s*=\s*"?([^";\s]+))",
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = CHARSET.match(QString::fromStdString(contentType));
    if (!match.hasMatch()) return std::nullopt;
    return QStringConverter::encodingForName(match.captured(1).toLatin1().constData());
}

}  // namespace

std::string ReplyText::decode(const std::vector<std::uint8_t>& bytes, const std::string& contentType)
{
    // A view without a copy, valid only while `bytes` lives.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    const auto encoding = QStringConverter::encodingForData(data).value_or(
        charsetOf(contentType).value_or(QStringConverter::Utf8));
    if (encoding == QStringConverter::Utf8) {
        // Already UTF-8: hand the bytes on untouched, without a byte-order mark.
        const std::size_t skip = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
    }
    // A Latin-1 byte E9, for example, comes out as the two bytes C3 A9.
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(data);
    return text.toStdString();
}

}  // namespace qm
