/*
 * Lists the components start-up builds, each row giving a name, its environments, a factory and an
 * optional step that takes the made component. Nothing is built here: make is passed as a
 * function, and the receiver of the list decides when to call it. The two steps cast the general
 * pointer back to the class their row makes.
 */
#include "app/StartupTable.h"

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

// The cast is unchecked, so this step fits only a row whose factory makes an AvatarCreator.
void initScreens(const DisplayObjectPtr& component)
{
    static_cast<AvatarCreator&>(*component).init();
}

// Gives the model the same object the row made, not a second dialog; the unchecked cast needs a
// LoginScrim.
void registerLogin(const DisplayObjectPtr& component)
{
    Model::instance().setLoginScrimRef(std::static_pointer_cast<LoginScrim>(component));
}

}  // namespace

std::vector<StartupBuild::Entry> StartupTable::entries()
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

}  // namespace qm
