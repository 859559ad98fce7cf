#include "site/LocalSiteFileRoute.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace qm {

LocalSiteFileRoute::LocalSiteFileRoute(std::string folder, std::string prefix)
    : m_folder(std::move(folder)), m_prefix(std::move(prefix))
{
}

LocalSiteReply LocalSiteFileRoute::handle(const LocalSiteRequest& request)
{
    const LocalSiteReply missing = LocalSiteReply::text("not found", 404);
    if (!request.path.starts_with(m_prefix)) return missing;
    const QString relative = QString::fromStdString(request.path.substr(m_prefix.size()));
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned.startsWith("..") || cleaned.startsWith('/') || relative.contains('\\')) return missing;

    const QString path = QDir(QString::fromStdString(m_folder)).filePath(cleaned);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return missing;
    const QByteArray data = file.readAll();
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    return LocalSiteReply::bytes(std::vector<std::uint8_t>(data.begin(), data.end()), type.toStdString());
}

}  // namespace qm
