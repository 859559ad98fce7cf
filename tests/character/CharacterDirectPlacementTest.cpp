/*
 * Checks CharacterDirectPlacement in two parts: sortByZ puts a list of layers in ascending z, and
 * reindex moves a container's children into the order of such a list. Layers are built with ids
 * equal to their starting positions, so an expected order reads as a list of those positions. The
 * reindex tests compare raw child pointers, which shows that the same objects were moved and not
 * replaced.
 */
#include "character/CharacterDirectPlacement.h"

#include "character/CharacterItem.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

// Layers named by their position in `zs`, with those z values.
std::vector<CharacterAssetPtr> layersOfZ(const std::vector<double>& zs)
{
    const auto item = std::make_shared<CharacterItem>();
    std::vector<CharacterAssetPtr> layers;
    for (std::size_t i = 0; i < zs.size(); ++i) {
        // The id is the starting index, so after a sort the ids spell out the permutation: z
        // values {4, 0} come out as ids {1, 0}.
        const CharacterAssetFields fields{.id = static_cast<int>(i), .zIndex = zs[i]};
        layers.push_back(std::make_shared<CharacterAsset>(fields, item));
    }
    return layers;
}

std::vector<int> idsOf(const std::vector<CharacterAssetPtr>& layers)
{
    std::vector<int> ids;
    for (const auto& layer : layers) ids.push_back(layer->id());
    return ids;
}

struct SortCase {
    const char* name;
    std::vector<double> zs;
    std::vector<int> order;
};

class SortByZ : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortByZ, AscendingZAndEqualZKeepTheirOrder)
{
    auto layers = layersOfZ(GetParam().zs);
    CharacterDirectPlacement::sortByZ(layers);
    EXPECT_EQ(idsOf(layers), GetParam().order);
}

// With z values {2, 2, 1, 2, 3, 2} the 1 (id 2) goes first, the four 2s keep their order 0, 1, 3,
// 5, and the 3 (id 4) ends the list. An unstable sort could pass the cases without equal values
// but not this one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortByZ,
    ::testing::Values(SortCase{"empty", {}, {}}, SortCase{"inOrder", {1, 2, 2, 5}, {0, 1, 2, 3}},
                      SortCase{"addedAtTheEnd", {1, 3, 5, 7, 4, 0, 5}, {5, 0, 1, 4, 2, 6, 3}},
                      SortCase{"equalZAddedBeforeAndAfter", {2, 2, 1, 2, 3, 2}, {2, 0, 1, 3, 5, 4}},
                      SortCase{"reversed", {4, 3, 2, 1, 0}, {4, 3, 2, 1, 0}},
                      SortCase{"fractionsAndNegatives", {0.5, -1, 0.25, -1}, {1, 3, 2, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

std::vector<DisplayObject*> childrenOf(const DisplayObjectContainer& container)
{
    std::vector<DisplayObject*> children;
    for (const auto& child : container.children()) children.push_back(child.get());
    return children;
}

// The layers come first in the build's order; the other children follow in the order they had.
TEST(Reindex, PutsEveryLayerAtItsPositionInTheBuild)
{
    const auto layers = layersOfZ({0, 1, 2, 3});
    const auto maskA = std::make_shared<Sprite>();
    const auto maskB = std::make_shared<Sprite>();
    Sprite compositor;
    const std::vector<DisplayObjectPtr> scrambled = {maskA, layers[2], layers[0], maskB, layers[3], layers[1]};
    for (const DisplayObjectPtr& child : scrambled) compositor.addChild(child);
    CharacterDirectPlacement::reindex(compositor, layers);
    EXPECT_EQ(childrenOf(compositor), (std::vector<DisplayObject*>{layers[0].get(), layers[1].get(), layers[2].get(),
                                                                   layers[3].get(), maskA.get(), maskB.get()}));
    // The second call starts from an ordered container, so maskB must still follow four layers and
    // maskA, at index 5.
    CharacterDirectPlacement::reindex(compositor, layers);
    EXPECT_EQ(compositor.getChildIndex(maskB.get()), 5) << "an ordered build moves nothing";
}

TEST(Reindex, ALayerOutsideTheCompositorIsPassedOver)
{
    // Layer 1 is never added: reindex must neither leave a gap for it nor adopt it, hence the null
    // parent below.
    const auto layers = layersOfZ({0, 1, 2});
    Sprite compositor;
    compositor.addChild(layers[2]);
    compositor.addChild(layers[0]);
    CharacterDirectPlacement::reindex(compositor, layers);
    EXPECT_EQ(childrenOf(compositor), (std::vector<DisplayObject*>{layers[0].get(), layers[2].get()}));
    EXPECT_EQ(layers[1]->parent(), nullptr);
}

}  // namespace
}  // namespace qm
