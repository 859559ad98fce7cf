/*
 * Resets the process-wide state before and after one input and installs a fake transport in
 * between, whose requests the target answers. Answering and settling belong together, since
 * completions arrive only as the clock advances.
 */
#include "support/FuzzSession.h"

#include "platform/net/FakeRequest.h"
#include "platform/net/FakeTransport.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "support/StageHarnessResets.h"

namespace qm {

namespace {

constexpr int SETTLE_FRAMES = 3;

}  // namespace

FuzzSession::FuzzSession()
{
    StageHarnessResets::runAll();
    UrlLoader::setResourceRoot(QM_DATA_DIR);
    m_transport = FakeTransport::install();
}

FuzzSession::~FuzzSession()
{
    StageHarnessResets::runAll();
}

void FuzzSession::forEachOpen(const std::function<void(FakeRequest&)>& answer) const
{
    // The count is read again on each round, so requests added at the end while answering are
    // reached too.
    for (std::size_t i = 0; i < m_transport->requestCount(); ++i) {
        FakeRequest& request = m_transport->request(i);
        if (request.isOpen()) answer(request);
    }
}

int FuzzSession::answerOpen(int status, const std::string& body, const std::string& urlPrefix) const
{
    int answered = 0;
    forEachOpen([&](FakeRequest& request) {
        // An empty prefix matches every address; requests passed over stay open for a later call.
        if (!request.request().url.starts_with(urlPrefix)) return;
        request.reply(status, body, "text/xml");
        ++answered;
    });
    settle();
    return answered;
}

void FuzzSession::settle()
{
    Clock::instance().advanceFrames(SETTLE_FRAMES);
}

}  // namespace qm
