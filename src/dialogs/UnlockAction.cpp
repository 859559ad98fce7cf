#include "dialogs/UnlockAction.h"

#include "core/model/Model.h"
#include "core/util/XmlValue.h"

namespace qm {

SaveShareEvent UnlockAction::request(const std::string& desc)
{
    int objid = 0;
    for (const pugi::xml_node& action : Model::instance().appConfig().node("unlockScrim").children("action")) {
        if (desc == action.attribute("desc").value()) {
            objid = XmlValue::toInt(action.attribute("objid").value());
            break;
        }
    }
    return SaveShareEvent(SaveShareEvent::ADD_UNLOCKED_ITEM, {.objid = objid});
}

}  // namespace qm
