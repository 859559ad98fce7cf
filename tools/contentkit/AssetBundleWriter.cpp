/*
 * Collects pictures in a map sorted by name and lays them out as one byte array. The index and the
 * picture data are written in separate passes over the same map, so the running offsets match the
 * order of the data.
 */
#include "AssetBundleWriter.h"

#include <QtEndian>

namespace qm {

namespace {

template <typename T>
void appendLittle(QByteArray& out, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    out.append(raw, sizeof(T));
}

}  // namespace

// Adding a name again replaces its earlier picture.
void AssetBundleWriter::add(const std::string& name, QByteArray png)
{
    m_entries[name] = std::move(png);
}

QByteArray AssetBundleWriter::bytes() const
{
    QByteArray index;
    // The fixed part takes 8 + 4 + 4 = 16 bytes. A single entry with a 5-byte name adds 2 + 5 + 8
    // + 8 = 23, so its picture starts at offset 39.
    quint64 headerSize = sizeof kMagic + 4 + 4;
    for (const auto& [name, data] : m_entries)
        headerSize += 2 + name.size() + 8 + 8;
    quint64 offset = headerSize;
    QByteArray out(kMagic, sizeof kMagic);
    appendLittle<quint32>(out, kVersion);
    appendLittle<quint32>(out, static_cast<quint32>(m_entries.size()));
    for (const auto& [name, data] : m_entries) {
        appendLittle<quint16>(out, static_cast<quint16>(name.size()));
        out.append(name.data(), static_cast<qsizetype>(name.size()));
        appendLittle<quint64>(out, offset);
        appendLittle<quint64>(out, static_cast<quint64>(data.size()));
        offset += static_cast<quint64>(data.size());
    }
    for (const auto& [name, data] : m_entries)
        out.append(data);
    return out;
}

}  // namespace qm
