#pragma once

#include "character/Character.h"
#include "character/CharacterBuilder.h"
#include "character/ColorPickerScrim.h"
#include "dialogs/DialogFixture.h"
#include "platform/display/ListenerOwner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The colour screen on a stage of the environment's size, over an avatar of body type 0 wearing long hair
// (two layers in one tint group), the striped tee (two tint groups) and pants, with every picture loaded from
// the install directory. The fixture plays the screen controller: it slides the screen onto the stage when the
// screen says it opens and off again when it says it closes, and records what the screen sends.
class ColorScreenFixture : public DialogFixture, public ListenerOwner {
protected:
    static constexpr int HAIR = 4;
    static constexpr int STRIPED_TEE = 1;

    explicit ColorScreenFixture(const std::string& environment = Model::FLAG_SHIP);
    void SetUp() override;

    // An avatar of the stage with the outfit, its pictures all arrived.
    std::shared_ptr<Character> dressedAvatar(int id);
    void waitForPictures(Character& avatar);

    // The layers of the live build of one slot, in build order.
    std::vector<CharacterAssetPtr> layersOf(const std::string& bodypart) const;
    CharacterAssetPtr tintableLayerOf(const std::string& bodypart, int tintGroup) const;
    // A point of the compositor where the layer is drawn opaque and no other layer above it covers a pixel
    // around it, so the stage shows that layer's own colour there.
    std::optional<Point> solePointOf(const CharacterAsset& layer) const;
    // The stage's pixel over a point of the compositor, 0xRRGGBB.
    std::uint32_t stageColorAt(const Point& compositorPoint);
    // The stage point over a point of the palette picture.
    Point paletteToStage(double x, double y) const;
    // Clicks the compositor at a point of its own space.
    void clickCompositor(const Point& compositorPoint);
    void dragOnPalette(const Point& from, const Point& to);

    const std::string& environment() const { return m_environment; }
    double stageHeight() { return stage().stageHeight(); }

    std::string m_environment;
    CharacterBuilderPtr m_builder;
    std::shared_ptr<Character> m_avatar;
    ColorPickerScrimPtr m_screen;
    std::vector<std::string> m_sent;
};

}  // namespace qm
