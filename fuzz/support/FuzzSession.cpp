#include "support/FuzzSession.h"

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

void FuzzSession::settle()
{
    Clock::instance().advanceFrames(SETTLE_FRAMES);
}

}  // namespace qm
