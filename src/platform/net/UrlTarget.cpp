#include "platform/net/UrlTarget.h"

#include <QDir>
#include <QUrl>

namespace qm {

namespace {

UrlTarget refused(std::string why)
{
    return UrlTarget{UrlTarget::Kind::Refused, std::move(why)};
}

UrlTarget localFile(const QString& path)
{
    return UrlTarget{UrlTarget::Kind::LocalFile, QDir::cleanPath(path).toStdString()};
}

}  // namespace

UrlTarget UrlTarget::resolve(const std::string& url, const std::string& resourceRoot)
{
    const QString text = QString::fromStdString(url).trimmed();
    if (text.isEmpty()) return refused("empty address");
    const QUrl parsed(text, QUrl::TolerantMode);
    if (!parsed.isValid()) return refused("malformed address");

    const QString scheme = parsed.scheme().toLower();
    if (scheme == "http" || scheme == "https") {
        if (parsed.host().isEmpty()) return refused("address without a host");
        return UrlTarget{Kind::Network, url};
    }
    if (scheme == "file") {
        const QString host = parsed.host().toLower();
        if (!host.isEmpty() && host != "localhost") return refused("file address on another host");
        return localFile(parsed.path());
    }
    if (!scheme.isEmpty() || !parsed.host().isEmpty()) return refused("scheme not allowed");

    const QUrl root = QUrl::fromLocalFile(QString::fromStdString(resourceRoot) + "/");
    return localFile(root.resolved(parsed).toLocalFile());
}

}  // namespace qm
