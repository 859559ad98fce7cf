#pragma once

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>

namespace qm {

// The bridge between the device shell and the main module: the shell fills it before the main module starts
// (its configuration, the accelerometer, its save function and the device's saved gallery), and the main
// module reads it and saves through it.
class MobileData {
    class ConstructionToken;

public:
    using Document = std::shared_ptr<const pugi::xml_document>;
    // Writes currentXML to the device save file; true when that worked.
    using DeviceSaveFunction = std::function<bool()>;

    // Only instance() can make the token.
    explicit MobileData(const ConstructionToken&);
    MobileData(const MobileData&) = delete;
    MobileData& operator=(const MobileData&) = delete;

    static MobileData& instance();
    // Drops the one bridge, so the next instance() starts empty (tests).
    static void reset();

    // The shell's copy of the application configuration.
    const Document& appConfigXML() const { return m_appConfigXML; }
    void setAppConfigXML(Document document) { m_appConfigXML = std::move(document); }

    bool accelerometerSupported() const { return m_accelerometerSupported; }
    void setAccelerometerSupported(bool value) { m_accelerometerSupported = value; }

    // Put in by the shell; none until then.
    const DeviceSaveFunction& deviceSaveFunction() const { return m_deviceSaveFunction; }
    void setDeviceSaveFunction(DeviceSaveFunction save) { m_deviceSaveFunction = std::move(save); }

    // What the gallery has to tell about the device storage, put in by the shell: the saved avatars could not
    // be read (`file` says where that file is kept), or there is no storage to keep a gallery in at all.
    struct StorageNotice {
        enum class Kind { None, UnreadableFile, NoStorage };
        Kind kind = Kind::None;
        std::string file;
    };
    const StorageNotice& storageNotice() const { return m_storageNotice; }
    void setStorageNotice(StorageNotice notice) { m_storageNotice = std::move(notice); }

    // Saved lists (`characters` documents); none while the device has no save file. The documents are never
    // changed in place, so both may be the same one.
    // The list a new save is appended to; flows set it from currentXML when they start.
    const Document& fromDeviceXML() const { return m_fromDeviceXML; }
    void setFromDeviceXML(Document list) { m_fromDeviceXML = std::move(list); }
    // The list the gallery shows and that was last written.
    const Document& currentXML() const { return m_currentXML; }
    void setCurrentXML(Document list) { m_currentXML = std::move(list); }

    // The device save of one `character` element (or a document holding one): currentXML becomes the list
    // with it added (SavedList::withSave: a save under a name already saved in this flow replaces that one),
    // then the save function writes it. False, with currentXML put back, when there is no save function or it
    // fails; false with the lists unchanged when `character` is not a `character` element.
    bool toSaveXML(const pugi::xml_node& character);
    // The device save of a whole saved list (after a deletion): it becomes currentXML and fromDeviceXML and
    // the save function writes it. When the write fails (or there is no save function, or `list` is not a saved
    // list) both lists are put back and false is returned, so that what is shown stays what the device holds.
    bool toSaveXMLData(const Document& list);

private:
    Document m_appConfigXML;
    bool m_accelerometerSupported = false;
    DeviceSaveFunction m_deviceSaveFunction;
    StorageNotice m_storageNotice;
    Document m_fromDeviceXML;
    Document m_currentXML;
};

}  // namespace qm
