#pragma once

#include "character/CharacterAsset.h"
#include "character/CharacterItem.h"
#include "platform/display/BitmapData.h"
#include "platform/net/FakeTransport.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace qm {

// One item with layers made by hand, pictures answered through the fake transport, and a count of the
// "loadComplete" reports of each layer.
class LayerFixture : public ::testing::Test {
public:
    static constexpr const char* URL = "https://pictures.example/FS/Q0HR00L000_FS.png";

protected:
    void SetUp() override;

    // A layer of m_item (a "hair" item unless a test configures it otherwise), with the address URL unless told
    // otherwise.
    CharacterAssetPtr makeLayer(CharacterAssetFields fields = {});
    // Loads the layer and answers its request with the picture.
    void loadWith(const CharacterAssetPtr& layer, const BitmapDataPtr& picture);
    // The layer drawn in its own coordinates, at the picture's size.
    BitmapDataPtr render(const CharacterAsset& layer, int width, int height) const;
    int reportsOf(const CharacterAsset& layer) const;

    static BitmapDataPtr picture(int width, int height, std::uint32_t argb);

    StageHarness m_harness;
    std::shared_ptr<FakeTransport> m_fake;
    std::shared_ptr<CharacterItem> m_item = std::make_shared<CharacterItem>();

private:
    ListenerOwner m_counter;
    std::shared_ptr<std::map<const CharacterAsset*, int>> m_reports =
        std::make_shared<std::map<const CharacterAsset*, int>>();
};

}  // namespace qm
