#include "shell/DeviceGallery.h"

#include "core/device/MobileData.h"
#include "core/gallery/SavedList.h"
#include "platform/device/DeviceSaveFile.h"

namespace qm {

void DeviceGallery::readObject()
{
    const DeviceSaveFile::Reading reading = m_file.read();
    if (reading.state != DeviceSaveFile::State::Read) return;
    MobileData& bridge = MobileData::instance();
    bridge.setFromDeviceXML(reading.list);
    bridge.setCurrentXML(reading.list);
}

bool DeviceGallery::saveToDeviceHandler()
{
    const MobileData::Document& list = MobileData::instance().currentXML();
    return m_file.write(SavedList::text(list ? *list : *SavedList::empty()));
}

}  // namespace qm
