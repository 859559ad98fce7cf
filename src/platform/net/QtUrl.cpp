/*
 * Tolerant parsing mends small slips, such as an unencoded space in a path.
 */
#include "platform/net/QtUrl.h"

#include <QString>

namespace qm {

QUrl QtUrl::parse(std::string_view text)
{
    const QString trimmed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    return QUrl(trimmed, QUrl::TolerantMode);
}

}  // namespace qm
