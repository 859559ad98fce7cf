#pragma once

#include "character/CharacterAsset.h"

#include <vector>

namespace qm {

class CharacterItem;
class DisplayObjectContainer;

// Puts one item into a compositor's build without the category rules, the colour target, masks or hands: the
// item replaces whatever else fills its slot. Made for items outside the catalogue, such as the forum
// avatars' expression pictures.
class CharacterDirectPlacement {
public:
    CharacterDirectPlacement(std::vector<CharacterAssetPtr>& build, DisplayObjectContainer& compositor);

    // Answers with the layers taken out, for the compositor to drop what else it keeps for them.
    std::vector<CharacterAssetPtr> place(const CharacterItem& item);

    // Ascending z; layers of equal z keep their order.
    static void sortByZ(std::vector<CharacterAssetPtr>& build);
    // Every layer of the build at the child position equal to its position in the build.
    static void reindex(DisplayObjectContainer& compositor, const std::vector<CharacterAssetPtr>& build);

private:
    std::vector<CharacterAssetPtr> othersInSlot(const CharacterItem& item) const;
    void addLayers(const CharacterItem& item);
    void takeOut(const std::vector<CharacterAssetPtr>& layers);
    bool inBuild(const CharacterAsset& layer) const;

    std::vector<CharacterAssetPtr>& m_build;
    DisplayObjectContainer& m_compositor;
};

}  // namespace qm
