#pragma once

#include "platform/display/ListenerOwner.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

class BitmapData;
class CameraRoll;

// Puts the avatar's pictures into the device's camera roll and names each result by the key of the text the
// camera-roll dialog shows for it.
class ShellCameraRoll : public ListenerOwner {
public:
    static inline const std::string SUCCESS = "successMessage";
    static inline const std::string FAILURE = "failMessage";
    static inline const std::string NOT_SUPPORTED = "failMessageNotSupported";

    using ResultHandler = std::function<void(const std::string& message)>;

    ShellCameraRoll(CameraRoll& cameraRoll, ResultHandler onResult);

    // Answers at once when the camera roll takes no pictures (or there is none to save), else when the camera
    // roll has finished; each request answers on its own.
    void saveToCamera(const std::shared_ptr<BitmapData>& picture);

private:
    CameraRoll& m_cameraRoll;
    ResultHandler m_onResult;
};

}  // namespace qm
