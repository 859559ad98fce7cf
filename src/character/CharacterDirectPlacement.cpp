#include "character/CharacterDirectPlacement.h"

#include "character/CharacterItem.h"
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

namespace qm {

CharacterDirectPlacement::CharacterDirectPlacement(std::vector<CharacterAssetPtr>& build,
                                                   DisplayObjectContainer& compositor)
    : m_build(build), m_compositor(compositor)
{
}

std::vector<CharacterAssetPtr> CharacterDirectPlacement::place(const CharacterItem& item)
{
    const auto replaced = othersInSlot(item);
    addLayers(item);
    sortByZ(m_build);
    takeOut(replaced);
    reindex(m_compositor, m_build);
    return replaced;
}

// From the top down, the layers of other items of the same slot; layers without an item are passed over.
std::vector<CharacterAssetPtr> CharacterDirectPlacement::othersInSlot(const CharacterItem& item) const
{
    std::vector<CharacterAssetPtr> others;
    for (auto layer = m_build.rbegin(); layer != m_build.rend(); ++layer) {
        const auto owner = (*layer)->item();
        if (owner && owner->bodypart() == item.bodypart() && owner->id() != item.id()) others.push_back(*layer);
    }
    return others;
}

// A layer whose picture has not come yet is placed at once and shows when it comes.
void CharacterDirectPlacement::addLayers(const CharacterItem& item)
{
    for (const auto& layer : item.assets()) {
        if (layer->parent() == &m_compositor) continue;
        m_compositor.addChild(layer);
        layer->load();
        if (!inBuild(*layer)) m_build.push_back(layer);
    }
}

// The replaced layers keep their colours: they are not taken off by the user.
void CharacterDirectPlacement::takeOut(const std::vector<CharacterAssetPtr>& layers)
{
    for (const auto& layer : layers) {
        layer->setMask(nullptr);
        m_compositor.removeChild(layer.get());
        m_build.erase(std::remove(m_build.begin(), m_build.end(), layer), m_build.end());
    }
}

bool CharacterDirectPlacement::inBuild(const CharacterAsset& layer) const
{
    return std::any_of(m_build.begin(), m_build.end(), [&layer](const auto& each) { return each.get() == &layer; });
}

// A build is in order but for the layers just added at its end: each layer out of order moves back past the
// layers of higher z only, so equal z keep their order and an ordered build costs one comparison a layer.
void CharacterDirectPlacement::sortByZ(std::vector<CharacterAssetPtr>& build)
{
    const auto byZ = [](const CharacterAssetPtr& a, const CharacterAssetPtr& b) { return a->zIndex() < b->zIndex(); };
    for (auto layer = build.begin(); layer != build.end(); ++layer) {
        if (layer == build.begin() || !byZ(*layer, *(layer - 1))) continue;
        std::rotate(std::upper_bound(build.begin(), layer, *layer, byZ), layer, layer + 1);
    }
}

// A layer already at its position is found there without a search of the children.
void CharacterDirectPlacement::reindex(DisplayObjectContainer& compositor,
                                       const std::vector<CharacterAssetPtr>& build)
{
    const auto& children = compositor.children();
    for (std::size_t i = 0; i < build.size(); ++i) {
        DisplayObject* layer = build[i].get();
        if (i < children.size() && children[i].get() == layer) continue;
        compositor.setChildIndex(layer, static_cast<int>(i));
    }
}

}  // namespace qm
