#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace qm {

// Reads one device picture bundle written by AssetBundleWriter, refusing any index that points
// outside the file.
class AssetBundleFile {
public:
    // Empty with `error` set when the file is missing, of another kind or damaged.
    static std::optional<AssetBundleFile> open(const QString& path, std::string& error);
    static std::optional<AssetBundleFile> fromBytes(QByteArray bytes, std::string& error);

    bool has(const std::string& name) const { return m_index.count(name) != 0; }
    QByteArray data(const std::string& name) const;

private:
    QByteArray m_bytes;
    std::map<std::string, std::pair<quint64, quint64>> m_index;
};

}  // namespace qm
