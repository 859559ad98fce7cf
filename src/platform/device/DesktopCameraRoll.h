#pragma once

#include "platform/device/CameraRoll.h"
#include "platform/display/ListenerOwner.h"

#include <optional>
#include <string>

namespace qm {

// The camera roll of a desktop: PNG files in a `Quillmoor` folder of the user's Pictures folder (or a folder
// given), named `Quillmoor-YYYYMMDD-HHMMSS-NNN.png` after the local time. A picture never replaces a file
// that is there, and appears whole or not at all. A failed save says so in one line on standard error.
class DesktopCameraRoll : public CameraRoll, public ListenerOwner {
public:
    static inline const std::string FOLDER_NAME = "Quillmoor";
    static constexpr int NAMES_PER_SECOND = 1000;

    // `folder` replaces the one in the Pictures folder.
    explicit DesktopCameraRoll(std::optional<std::string> folder = std::nullopt);

    const std::string& folder() const { return m_folder; }
    bool supportsAddBitmap() const override { return !m_folder.empty(); }
    void addBitmap(const BitmapData& picture, Done done) override;

private:
    bool save(const BitmapData& picture, std::string& error);
    bool publish(const std::string& temporary, std::string& error) const;

    std::string m_folder;
    int m_saves = 0;
};

}  // namespace qm
