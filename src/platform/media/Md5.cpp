/*
 * Hashes bytes with Qt's QCryptographicHash; the vector overload views its data as characters and
 * uses the other one.
 */
#include "platform/media/Md5.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace qm {

std::string Md5::hex(std::string_view bytes)
{
    // Wraps the caller's bytes without copying them, so data must not outlive them.
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toStdString();
}

std::string Md5::hex(const std::vector<std::uint8_t>& bytes)
{
    return hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qm
