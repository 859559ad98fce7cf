#pragma once

#include "platform/device/CameraRoll.h"

#include <memory>
#include <vector>

namespace qm {

// A camera roll for tests: it takes pictures or not, keeps each request until the test finishes it, in any
// order, with success or an error.
class FakeCameraRoll : public CameraRoll {
public:
    explicit FakeCameraRoll(bool supported = true) : m_supported(supported) {}

    bool supportsAddBitmap() const override { return m_supported; }
    void addBitmap(const BitmapData& picture, Done done) override;

    int requests() const { return m_requests; }
    // The pictures saved so far.
    const std::vector<std::shared_ptr<BitmapData>>& saved() const { return m_saved; }
    int pending() const { return static_cast<int>(m_pending.size()); }
    // Answers the request at `index` among those still waiting.
    void finish(int index, bool saved);

private:
    struct Request {
        std::shared_ptr<BitmapData> picture;
        Done done;
    };

    bool m_supported;
    int m_requests = 0;
    std::vector<Request> m_pending;
    std::vector<std::shared_ptr<BitmapData>> m_saved;
};

}  // namespace qm
