#include "platform/net/FakeTransport.h"

namespace qm {

namespace {

// The loader's hold on a fake request: dropping it is the loader giving the request up.
class FakeExchange : public TransportExchange {
public:
    explicit FakeExchange(std::shared_ptr<FakeRequest> request) : m_request(std::move(request)) {}
    ~FakeExchange() override { m_request->abort(); }

private:
    std::shared_ptr<FakeRequest> m_request;
};

}  // namespace

std::shared_ptr<FakeTransport> FakeTransport::install()
{
    auto transport = std::make_shared<FakeTransport>();
    NetTransport::install(transport);
    return transport;
}

std::unique_ptr<TransportExchange> FakeTransport::start(const UrlRequest& request,
                                                        std::weak_ptr<TransportListener> listener)
{
    auto recorded = std::make_shared<FakeRequest>(request, std::move(listener));
    m_requests.push_back(recorded);
    return std::make_unique<FakeExchange>(std::move(recorded));
}

}  // namespace qm
