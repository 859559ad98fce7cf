#pragma once

#include "platform/net/LoadError.h"
#include "platform/net/TransportListener.h"
#include "platform/net/UrlRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// One request seen by the FakeTransport. The test answers it when it likes: progress any number of times, then
// one reply or failure. Answers after the first reply or failure, or after the loader aborted, go nowhere.
class FakeRequest {
public:
    FakeRequest(UrlRequest request, std::weak_ptr<TransportListener> listener);

    const UrlRequest& request() const { return m_request; }
    std::string bodyText() const { return std::string(m_request.body.begin(), m_request.body.end()); }

    void progress(std::uint64_t loaded, std::optional<std::uint64_t> total = std::nullopt);
    void reply(int status, std::vector<std::uint8_t> body, std::string contentType = {});
    void reply(int status, std::string_view body, std::string contentType = {});
    void fail(LoadError error);

    // True once the loader gave the request up (cancelled, owner gone, too large) before it was answered.
    bool isAborted() const { return m_aborted; }
    bool isOpen() const { return !m_aborted && !m_answered; }

    // Called by the transport's exchange when the loader drops it.
    void abort();

private:
    std::shared_ptr<TransportListener> openListener() const;

    UrlRequest m_request;
    std::weak_ptr<TransportListener> m_listener;
    bool m_aborted = false;
    bool m_answered = false;
};

}  // namespace qm
