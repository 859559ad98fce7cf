/*
 * Parses a picture bundle held wholly in memory: it checks the magic and version, then walks the
 * index once, noting where each named picture lies. Pictures are cut out of the kept bytes only
 * when asked for by name. Every range is checked during parsing, so data() can slice without
 * checks of its own.
 */
#include "AssetBundleFile.h"

#include "AssetBundleWriter.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace qm {

namespace {

// Reads a little-endian number at `pos`, advancing it; false when the bytes run out.
template <typename T>
bool readLittle(const QByteArray& bytes, quint64& pos, T& value)
{
    if (pos + sizeof(T) > static_cast<quint64>(bytes.size()))
        return false;
    value = qFromLittleEndian<T>(bytes.constData() + pos);
    pos += sizeof(T);
    return true;
}

}  // namespace

std::optional<AssetBundleFile> AssetBundleFile::open(const QString& path, std::string& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot be read";
        return std::nullopt;
    }
    return fromBytes(file.readAll(), error);
}

std::optional<AssetBundleFile> AssetBundleFile::fromBytes(QByteArray bytes, std::string& error)
{
    AssetBundleFile bundle;
    bundle.m_bytes = std::move(bytes);
    const QByteArray& b = bundle.m_bytes;
    constexpr auto magicSize = sizeof AssetBundleWriter::kMagic;
    if (static_cast<std::size_t>(b.size()) < magicSize || std::memcmp(b.constData(), AssetBundleWriter::kMagic, magicSize) != 0) {
        error = "not a picture bundle (bad magic)";
        return std::nullopt;
    }
    quint64 pos = magicSize;
    quint32 version = 0;
    quint32 count = 0;
    // The count is read only once the version matches; a file too short for either number gets the
    // same error.
    if (!readLittle(b, pos, version) || version != AssetBundleWriter::kVersion || !readLittle(b, pos, count)) {
        error = "unsupported bundle version";
        return std::nullopt;
    }
    for (quint32 i = 0; i < count; ++i) {
        quint16 length = 0;
        quint64 offset = 0;
        quint64 size = 0;
        if (!readLittle(b, pos, length) || pos + length > static_cast<quint64>(b.size())) {
            error = "index runs past the end of the file";
            return std::nullopt;
        }
        const std::string name(b.constData() + pos, length);
        pos += length;
        // The size is compared with what is left after the offset, because offset + size could
        // wrap around in 64 bits. In a file of 100 bytes, offset 90 with size 10 passes and size
        // 11 fails.
        if (!readLittle(b, pos, offset) || !readLittle(b, pos, size) || offset > static_cast<quint64>(b.size())
            || size > static_cast<quint64>(b.size()) - offset) {
            error = "entry '" + name + "' points outside the file";
            return std::nullopt;
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is caught.
        if (!bundle.m_index.emplace(name, std::make_pair(offset, size)).second) {
            error = "entry '" + name + "' appears twice";
            return std::nullopt;
        }
    }
    return bundle;
}

// An unknown name gives an empty array, just like a stored picture of zero bytes; has() tells the
// two apart.
QByteArray AssetBundleFile::data(const std::string& name) const
{
    const auto found = m_index.find(name);
    if (found == m_index.end())
        return {};
    return m_bytes.mid(static_cast<qsizetype>(found->second.first), static_cast<qsizetype>(found->second.second));
}

}  // namespace qm
