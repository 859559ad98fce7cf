#pragma once

#include "platform/net/NetTransport.h"

#include <QPointer>

#include <memory>

class QNetworkAccessManager;

namespace qm {

// The real network, over Qt's access manager on the thread that runs the Qt event loop. Its cookie jar lives
// in memory for as long as the transport, which is the whole run unless a test resets it.
class QtNetTransport : public NetTransport {
public:
    // A stalled transfer (no byte either way for this long) fails as an io error instead of hanging for ever.
    static constexpr int STALL_TIMEOUT_MS = 60000;
    // So does one that is still going after this long, however steadily bytes trickle in.
    static constexpr int TRANSFER_TIME_LIMIT_MS = 120000;

    struct TimeLimits {
        int stallMs = STALL_TIMEOUT_MS;
        int transferMs = TRANSFER_TIME_LIMIT_MS;
    };

    QtNetTransport();
    explicit QtNetTransport(TimeLimits limits);
    ~QtNetTransport() override;

    std::unique_ptr<TransportExchange> start(const UrlRequest& request,
                                             std::weak_ptr<TransportListener> listener) override;

private:
    QNetworkAccessManager& manager();

    TimeLimits m_limits;
    // A child of the application object, so it goes (with its replies) before the program's statics do.
    QPointer<QNetworkAccessManager> m_manager;
};

}  // namespace qm
