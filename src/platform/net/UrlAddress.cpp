/*
 * Breaks an address into the parts that rules compare, lower-casing scheme and host so that plain
 * string comparison works.
 */
#include "platform/net/UrlAddress.h"

#include "platform/net/QtUrl.h"

namespace qm {

namespace {

int defaultPort(const std::string& scheme)
{
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return -1;
}

}  // namespace

UrlAddress UrlAddress::parse(std::string_view text)
{
    const QUrl url = QtUrl::parse(text);
    if (!url.isValid()) return {};
    std::string scheme = url.scheme().toLower().toStdString();
    // A written port wins: https with 8443 gives 8443, https alone 443, ftp alone -1.
    const int port = url.port(defaultPort(scheme));
    return UrlAddress{true, std::move(scheme), url.host().toLower().toStdString(), port, !url.userInfo().isEmpty()};
}

}  // namespace qm
