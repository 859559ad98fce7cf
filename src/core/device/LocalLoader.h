#pragma once

#include "core/device/AssetBundle.h"
#include "platform/display/ListenerOwner.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Bitmap;

// The device picture bundles ("mobileApp"): loads the three bundles one after another, then calls back once,
// and from then on finds a picture by name, the last bundle holding the name winning.
class LocalLoader : public ListenerOwner {
public:
    static constexpr std::string_view BUNDLE_EXTENSION = ".qmb";
    // In load order, relative to the install directory, without the extension.
    static constexpr std::array<std::string_view, 3> BUNDLES = {"images/AssetDump1", "images/AssetDump2",
                                                                 "images/AssetDump3"};

    // Starts loading at once; `onComplete` runs on a later tick, after the third bundle. A bundle that fails to
    // load or is refused stops the loading there: `onComplete` never runs and error() says why.
    explicit LocalLoader(std::function<void()> onComplete);

    // The bundle being loaded, or BUNDLES.size() once all have loaded.
    std::size_t loadingIndex() const { return m_index; }
    bool isComplete() const { return m_bundles.size() == BUNDLES.size(); }
    // Empty unless loading stopped.
    const std::string& error() const { return m_error; }

    // A new bitmap of the picture from the last loaded bundle that holds `name`; nullptr when none does.
    std::shared_ptr<Bitmap> fetchAsset(std::string_view name) const;

private:
    static std::string address(std::size_t index);
    void loadCurrent();
    void bundleLoaded(std::vector<std::uint8_t> bytes);
    void stop(const std::string& why);

    std::size_t m_index = 0;
    std::vector<std::shared_ptr<const AssetBundle>> m_bundles;
    std::function<void()> m_onComplete;
    std::string m_error;
};

}  // namespace qm
