#pragma once

namespace qm {

class DeviceSaveFile;

// The saved gallery between the device save file and the bridge: read once at start into both saved lists,
// and written whole from the bridge's current list at each save and delete.
class DeviceGallery {
public:
    explicit DeviceGallery(DeviceSaveFile& file) : m_file(file) {}

    // Puts the file's list into the bridge; a missing or unreadable file leaves the gallery empty, and an
    // unreadable one is told to the gallery with where it is kept.
    void readObject();
    // Writes the bridge's current list (a list without avatars when it has none); true once the file holds it.
    bool saveToDeviceHandler();

private:
    void tellStorage() const;

    DeviceSaveFile& m_file;
};

}  // namespace qm
