#include "core/startup/StartupBuild.h"

#include "core/model/Model.h"

#include <algorithm>

namespace qm {

namespace {

const std::vector<std::string> WEB = {Model::FLAG_SHIP, Model::MOBILE_SITE};
const std::vector<std::string> DEVICE = {Model::MOBILE_APP};
const std::vector<std::string> FLAG_SHIP_ONLY = {Model::FLAG_SHIP};
const std::vector<std::string> EVERYWHERE = {};

}  // namespace

std::vector<StartupBuild::Entry> StartupBuild::standardEntries()
{
    return {
        {"AvatarCreator", EVERYWHERE, {}, {}},
        {"AssembleWallpaperScrim", EVERYWHERE, {}, {}},
        {"FacebookScrim", EVERYWHERE, {}, {}},
        {"ForumAvatarScrim", EVERYWHERE, {}, {}},
        {"UnlockScrim", WEB, {}, {}},
        {"SaveAskScrim", EVERYWHERE, {}, {}},
        {"LoginScrim", EVERYWHERE, {}, {}},
        {"SaveToCameraRollScrim", DEVICE, {}, {}},
        {"SaveScrim", EVERYWHERE, {}, {}},
        {"EmailScrim", EVERYWHERE, {}, {}},
        {"HelpScrimFlagShip", FLAG_SHIP_ONLY, {}, {}},
    };
}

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
