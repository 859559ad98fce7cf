#pragma once

#include "character/CharacterAsset.h"
#include "platform/display/ListenerOwner.h"

#include <functional>
#include <memory>
#include <vector>

namespace qm {

// One wait for the pictures of a build's layers. It always ends: on the device as soon as the layers have
// loaded (they load at once), on the web when every layer that had no picture has reported once, a failed
// picture included. A new wait replaces the running one.
class CharacterPictureWait : public ListenerOwner {
public:
    using Ended = std::function<void()>;

    CharacterPictureWait() = default;
    ~CharacterPictureWait() override;
    CharacterPictureWait(const CharacterPictureWait&) = delete;
    CharacterPictureWait& operator=(const CharacterPictureWait&) = delete;

    // Starts loading every layer that has no picture yet. `ended` runs once, when the wait ends (it may be
    // inside this call).
    void start(const std::vector<CharacterAssetPtr>& layers, bool picturesArriveAtOnce, Ended ended);
    // Stops listening; the end of the wait no longer comes.
    void stop();
    bool isWaiting() const { return m_waiting; }
    int pending() const { return m_pending; }

private:
    void layerReported(CharacterAsset& layer);
    void finish();

    std::vector<std::weak_ptr<CharacterAsset>> m_heard;
    int m_pending = 0;
    bool m_starting = false;
    bool m_waiting = false;
    Ended m_ended;
};

}  // namespace qm
