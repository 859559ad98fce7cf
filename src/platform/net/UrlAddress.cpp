#include "platform/net/UrlAddress.h"

#include "platform/net/QtUrl.h"

namespace qm {

UrlAddress UrlAddress::parse(std::string_view text)
{
    const QUrl url = QtUrl::parse(text);
    if (!url.isValid()) return {};
    return UrlAddress{true, url.scheme().toLower().toStdString(), url.host().toLower().toStdString(),
                      !url.userInfo().isEmpty()};
}

}  // namespace qm
