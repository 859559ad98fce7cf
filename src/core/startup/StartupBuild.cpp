#include "core/startup/StartupBuild.h"

#include "core/model/Model.h"
#include "dialogs/AssembleWallpaperScrim.h"
#include "dialogs/EmailScrim.h"
#include "dialogs/FacebookScrim.h"
#include "dialogs/ForumAvatarScrim.h"
#include "dialogs/HelpScrimFlagShip.h"
#include "dialogs/LoginScrim.h"
#include "dialogs/SaveAskScrim.h"
#include "dialogs/SaveScrim.h"
#include "dialogs/SaveToCameraRollScrim.h"
#include "dialogs/UnlockScrim.h"
#include "screens/AvatarCreator.h"

#include <algorithm>

namespace qm {

namespace {

const std::vector<std::string> WEB = {Model::FLAG_SHIP, Model::MOBILE_SITE};
const std::vector<std::string> DEVICE = {Model::MOBILE_APP};
const std::vector<std::string> FLAG_SHIP_ONLY = {Model::FLAG_SHIP};
const std::vector<std::string> EVERYWHERE = {};

template <typename Component>
DisplayObjectPtr make()
{
    return std::make_shared<Component>();
}

void initScreens(const DisplayObjectPtr& component)
{
    static_cast<AvatarCreator&>(*component).init();
}

void registerLogin(const DisplayObjectPtr& component)
{
    Model::instance().setLoginScrimRef(std::static_pointer_cast<LoginScrim>(component));
}

}  // namespace

std::vector<StartupBuild::Entry> StartupBuild::standardEntries()
{
    return {
        {"AvatarCreator", EVERYWHERE, make<AvatarCreator>, initScreens},
        {"AssembleWallpaperScrim", EVERYWHERE, make<AssembleWallpaperScrim>, {}},
        {"FacebookScrim", EVERYWHERE, make<FacebookScrim>, {}},
        {"ForumAvatarScrim", EVERYWHERE, make<ForumAvatarScrim>, {}},
        {"UnlockScrim", WEB, make<UnlockScrim>, {}},
        {"SaveAskScrim", EVERYWHERE, make<SaveAskScrim>, {}},
        {"LoginScrim", EVERYWHERE, make<LoginScrim>, registerLogin},
        {"SaveToCameraRollScrim", DEVICE, make<SaveToCameraRollScrim>, {}},
        {"SaveScrim", EVERYWHERE, make<SaveScrim>, {}},
        {"EmailScrim", EVERYWHERE, make<EmailScrim>, {}},
        {"HelpScrimFlagShip", FLAG_SHIP_ONLY, make<HelpScrimFlagShip>, {}},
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
