#include "core/startup/StartupBuild.h"

#include <algorithm>

namespace qm {

bool StartupBuild::belongsTo(const Entry& entry, const std::string& environment)
{
    return entry.environments.empty() ||
           std::find(entry.environments.begin(), entry.environments.end(), environment) != entry.environments.end();
}

void StartupBuild::run(const std::vector<Entry>& entries, const std::string& environment,
                       DisplayObjectContainer& parent)
{
    for (const Entry& entry : entries) {
        if (!entry.create || !belongsTo(entry, environment)) continue;
        const DisplayObjectPtr component = entry.create();
        if (!component) continue;
        parent.addChild(component);
        if (entry.afterAdd) entry.afterAdd(component);
    }
}

}  // namespace qm
