/*
 * Turns a request into a Qt GET or POST on one shared access manager and wraps the reply in an
 * exchange. The manager is created by the first request, so the application object should exist by
 * then; later requests reuse it and share its cookies. Two limits apply: the manager watches for
 * stalls, and each exchange times its whole transfer.
 */
#include "platform/net/QtNetTransport.h"

#include "platform/net/QtNetExchange.h"
#include "platform/net/QtUrl.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkRequest>

namespace qm {

namespace {

QByteArray toByteArray(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QNetworkRequest toNetworkRequest(const UrlRequest& request)
{
    QNetworkRequest out(QtUrl::parse(request.url));
    const std::string contentType = request.effectiveContentType();
    // Set apart from the other headers, which come without it, so the content type is written only
    // once.
    if (!contentType.empty()) out.setRawHeader("Content-Type", toByteArray(contentType));
    for (const auto& [name, value] : request.headersWithoutContentType()) {
        out.setRawHeader(toByteArray(name), toByteArray(value));
    }
    // The exchange asks the request's own check before each redirect is followed.
    if (request.mayRedirectTo) out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                                QNetworkRequest::UserVerifiedRedirectPolicy);
    return out;
}

}  // namespace

QtNetTransport::QtNetTransport() : QtNetTransport(TimeLimits{}) {}

QtNetTransport::QtNetTransport(TimeLimits limits) : m_limits(limits) {}

QtNetTransport::~QtNetTransport()
{
    // The QPointer is null if the application object has already deleted the manager, and deleting
    // null does nothing.
    delete m_manager.data();
}

QNetworkAccessManager& QtNetTransport::manager()
{
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
        // The manager takes ownership of the jar, so the cookies go when it does.
        m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
        // Follows redirects, but never from https down to http.
        m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        m_manager->setTransferTimeout(m_limits.stallMs);
    }
    return *m_manager;
}

std::unique_ptr<TransportExchange> QtNetTransport::start(const UrlRequest& request,
                                                         std::weak_ptr<TransportListener> listener)
{
    const QNetworkRequest networkRequest = toNetworkRequest(request);
    QNetworkReply* reply = nullptr;
    if (request.method == UrlRequest::Method::Post) {
        // Copies the body, so the upload does not depend on the caller's request staying alive.
        const QByteArray body(reinterpret_cast<const char*>(request.body.data()),
                              static_cast<qsizetype>(request.body.size()));
        reply = manager().post(networkRequest, body);
    } else {
        reply = manager().get(networkRequest);
    }
    return std::make_unique<QtNetExchange>(reply, std::move(listener),
                                           QtNetExchange::Limits{m_limits.transferMs, request.mayRedirectTo});
}

}  // namespace qm
