/*
 * Carries the saved list between the device file and the MobileData bridge, and after each read or
 * write tells the bridge whether an unreadable file was set aside and where.
 */
#include "shell/DeviceGallery.h"

#include "core/device/MobileData.h"
#include "core/gallery/SavedList.h"
#include "platform/device/DeviceSaveFile.h"

namespace qm {

void DeviceGallery::readObject()
{
    const DeviceSaveFile::Reading reading = m_file.read();
    tellStorage();
    // Without a list read, both of the bridge's lists stay as they were; the notice has gone out
    // already.
    if (reading.state != DeviceSaveFile::State::Read) return;
    MobileData& bridge = MobileData::instance();
    bridge.setFromDeviceXML(reading.list);
    bridge.setCurrentXML(reading.list);
}

bool DeviceGallery::saveToDeviceHandler()
{
    const MobileData::Document& list = MobileData::instance().currentXML();
    const bool written = m_file.write(SavedList::text(list ? *list : *SavedList::empty()));
    tellStorage();
    return written;
}

// The first write moves an unreadable file aside, so the gallery is told again where it now is.
void DeviceGallery::tellStorage() const
{
    using Kind = MobileData::StorageNotice::Kind;
    const std::string& keptAt = m_file.unreadableKeptAt();
    // An empty path sends None, which replaces any earlier notice.
    MobileData::instance().setStorageNotice({.kind = keptAt.empty() ? Kind::None : Kind::UnreadableFile,
                                             .file = keptAt});
}

}  // namespace qm
