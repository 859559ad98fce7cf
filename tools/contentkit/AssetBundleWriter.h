#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

namespace qm {

// Writes one device picture bundle (layout in content/README.md): a header, a sorted index of
// name, offset and length, then the PNG bytes in index order.
class AssetBundleWriter {
public:
    static constexpr char kMagic[8] = {'Q', 'M', 'B', 'U', 'N', 'D', 'L', 'E'};
    static constexpr quint32 kVersion = 1;

    void add(const std::string& name, QByteArray png);
    QByteArray bytes() const;

private:
    std::map<std::string, QByteArray> m_entries;
};

}  // namespace qm
