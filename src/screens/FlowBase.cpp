/*
 * Makes the list now loaded the base for later saves: the device's XML in the mobile app, the web
 * XML elsewhere.
 */
#include "screens/FlowBase.h"

#include "core/device/MobileData.h"
#include "core/model/Model.h"

namespace qm {

void FlowBase::copyCurrentList()
{
    Model& model = Model::instance();
    if (model.environment() == Model::MOBILE_APP) {
        MobileData& device = MobileData::instance();
        device.setFromDeviceXML(device.currentXML());
    } else {
        model.setFromWebXML(model.currentXML());
    }
}

}  // namespace qm
