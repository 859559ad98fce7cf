/*
 * Looks up a share's `desc` among the configured actions and wraps the `objid` found in the event
 * that asks for the item. The first match wins.
 */
#include "dialogs/UnlockAction.h"

#include "core/model/Model.h"

#include <optional>

namespace qm {

SaveShareEvent UnlockAction::request(const std::string& desc)
{
    std::optional<std::string> objid;
    for (const pugi::xml_node& action : Model::instance().appConfig().node("unlockScrim").children("action")) {
        if (desc == action.attribute("desc").value()) {
            objid = action.attribute("objid").value();
            break;
        }
    }
    return SaveShareEvent(SaveShareEvent::ADD_UNLOCKED_ITEM, {.objid = objid});
}

}  // namespace qm
