#pragma once

#include "character/CharacterAsset.h"
#include "platform/display/ListenerOwner.h"
#include "platform/display/Point.h"

#include <vector>

namespace qm {

class CharacterBuilder;
class MouseEvent;

// Lets the user point at the compositor in the colour screen: the layer that would take the colour glows
// under the pointer with the hand cursor, and a click makes it the colour target, which keeps glowing while the
// screen holds the compositor. Once made it stays on.
class CharacterLayerPicker : public ListenerOwner {
public:
    explicit CharacterLayerPicker(CharacterBuilder& builder);
    ~CharacterLayerPicker() override;
    CharacterLayerPicker(const CharacterLayerPicker&) = delete;
    CharacterLayerPicker& operator=(const CharacterLayerPicker&) = delete;

    // From the top of the build down, the first layer that can take a colour (tintable, not of the body or
    // the skin), is shown, and is opaque at the point of the compositor's space on its own picture, whatever
    // clips it; none when no layer is.
    static CharacterAssetPtr layerAt(const std::vector<CharacterAssetPtr>& build, const Point& compositorPoint);

private:
    void onRollOver(MouseEvent& event);
    void onMove(MouseEvent& event);
    void onRollOut(MouseEvent& event);
    void onClick(MouseEvent& event);
    void showTargetOnly();
    CharacterAssetPtr layerUnder(MouseEvent& event) const;

    CharacterBuilder& m_builder;
    bool m_following = false;
};

}  // namespace qm
