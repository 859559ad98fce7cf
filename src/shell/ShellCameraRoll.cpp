#include "shell/ShellCameraRoll.h"

#include "platform/device/CameraRoll.h"
#include "platform/display/BitmapData.h"

#include <utility>

namespace qm {

ShellCameraRoll::ShellCameraRoll(CameraRoll& cameraRoll, ResultHandler onResult)
    : m_cameraRoll(cameraRoll), m_onResult(std::move(onResult))
{
}

void ShellCameraRoll::saveToCamera(const std::shared_ptr<BitmapData>& picture)
{
    if (!m_cameraRoll.supportsAddBitmap()) {
        m_onResult(NOT_SUPPORTED);
        return;
    }
    if (!picture) {
        m_onResult(FAILURE);
        return;
    }
    // The camera roll may answer after this object has gone; then nobody is told.
    m_cameraRoll.addBitmap(*picture, [this, life = lifeToken()](bool saved) {
        if (!life.expired()) m_onResult(saved ? SUCCESS : FAILURE);
    });
}

}  // namespace qm
