#pragma once

#include "platform/net/FakeRequest.h"
#include "platform/net/NetTransport.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qm {

// A transport for tests: records every request in the order started and lets the test answer each one, in any
// order, with progress, a status and a body, or a failure. Reset with NetTransport::reset().
class FakeTransport : public NetTransport {
public:
    // Makes one and installs it as the current transport.
    static std::shared_ptr<FakeTransport> install();

    std::unique_ptr<TransportExchange> start(const UrlRequest& request,
                                             std::weak_ptr<TransportListener> listener) override;

    std::size_t requestCount() const { return m_requests.size(); }
    FakeRequest& request(std::size_t index) const { return *m_requests.at(index); }
    FakeRequest& last() const { return *m_requests.at(m_requests.size() - 1); }

private:
    std::vector<std::shared_ptr<FakeRequest>> m_requests;
};

}  // namespace qm
