/*
 * Sorts an address into network, local file or refused. The checks run in order: emptiness and
 * validity, then the scheme, and last the plain path, so the resource root only matters for an
 * address with neither scheme nor host.
 */
#include "platform/net/UrlTarget.h"

#include "platform/net/QtUrl.h"

#include <QDir>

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
    const QUrl parsed = QtUrl::parse(url);
    if (parsed.isEmpty()) return refused("empty address");
    if (!parsed.isValid()) return refused("malformed address");

    const QString scheme = parsed.scheme().toLower();
    if (scheme == "http" || scheme == "https") {
        if (parsed.host().isEmpty()) return refused("address without a host");
        // The transport would send a name and password written into the address to the server, over plain
        // http in clear.
        if (!parsed.userInfo().isEmpty()) return refused("address with user info");
        // The network gets the address as the caller wrote it, not QUrl's rendering of it.
        return UrlTarget{Kind::Network, url};
    }
    if (scheme == "file") {
        const QString host = parsed.host().toLower();
        if (!host.isEmpty() && host != "localhost") return refused("file address on another host");
        return localFile(parsed.path());
    }
    // "//host/x" has no scheme but names a host, so both are tested.
    if (!scheme.isEmpty() || !parsed.host().isEmpty()) return refused("scheme not allowed");

    // The closing slash marks the root as a directory; without it "a.txt" against "/opt/data"
    // would resolve to "/opt/a.txt".
    const QUrl root = QUrl::fromLocalFile(QString::fromStdString(resourceRoot) + "/");
    return localFile(root.resolved(parsed).toLocalFile());
}

}  // namespace qm
