/*
 * Records each offer and answers it before offer returns.
 */
#include "platform/device/FakeFileSaver.h"

namespace qm {

std::shared_ptr<FakeFileSaver> FakeFileSaver::install()
{
    auto saver = std::make_shared<FakeFileSaver>();
    FileSaver::install(saver);
    return saver;
}

void FakeFileSaver::offer(const Bytes& bytes, const std::string& defaultName, DoneHandler onDone)
{
    m_offers.push_back({bytes, sanitisedName(defaultName)});
    Result result;
    // Missing bytes fail even when a path is chosen; with bytes but no path, the default Result
    // stands.
    if (!bytes)
        result = {Outcome::Failed, {}, "nothing to save"};
    else if (m_choice)
        result = writeAtomically(*m_choice, *bytes);
    m_results.push_back(result);
    if (onDone) onDone(result);
}

}  // namespace qm
