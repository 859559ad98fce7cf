#pragma once

#include "character/Character.h"
#include "character/CharacterAsset.h"
#include "core/startup/ConfigReader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"
#include "platform/time/Clock.h"
#include "widgets/BasicBtn.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class Event;
class MouseEvent;

// The colour screen: the shared compositor shown live and enlarged, where the user picks a piece of clothing
// by clicking it and drags over the palette to give that piece's tint group the colour under the pointer. A
// reset takes the colour off the tint group; close and done both keep the colours and write them into the
// avatar's character XML. It is made once, hidden below the stage, and slid in and out by the screen
// controller on the events it sends. While it is open it holds the compositor, so redraws of other avatars
// wait until it closes.
class ColorPickerScrim : public ArtSymbol {
public:
    static inline const std::string ART = "ColorPickerScrimMobile";
    static inline const std::string FLOOR_ART = "Floor";
    static inline const std::string SECTION = "colorizerScrim";
    static inline const std::string PALETTE_PICTURE = "images/palette.png";
    static inline const std::string CLOSE_BUTTON = "closeBtn";
    static inline const std::string DONE_BUTTON = "doneBtn";
    static inline const std::string RESET_BUTTON = "resetBtn";
    static constexpr double FLOOR_SCALE_EXTRA = 0.5;
    static constexpr double FLOOR_SHIFT_X_FLAGSHIP = -200;
    static constexpr double FLOOR_SHIFT_Y_FLAGSHIP = 30;
    static constexpr double FLOOR_SHIFT_Y_ELSEWHERE = -20;
    static constexpr double EDGE = 6;
    static constexpr double SUB_HEADER_SIZE = 17;
    static constexpr double SUB_HEADER_RISE = 5;
    static constexpr double RESET_GAP = 10;

    // Makes the screen and registers it as the model's colour screen.
    static std::shared_ptr<ColorPickerScrim> create();

    ColorPickerScrim();
    ~ColorPickerScrim() override;

    // Opens the screen on the current avatar: builds it in the compositor, shows it enlarged and turns
    // pointer picking on.
    void activate();
    // Writes the colours into the avatar the screen was opened on (only once per opening) and closes.
    void deactivate();
    bool isActive() const { return m_active; }
    // The colour target: the layer the palette recolours, chosen by the compositor.
    CharacterAssetPtr currentAsset() const;

    const std::shared_ptr<Sprite>& holder() const { return m_holder; }
    const BitmapPtr& palette() const { return m_palette; }
    // The palette's pixels as sampled; none until its picture has come.
    const BitmapDataPtr& paletteCopy() const { return m_paletteCopy; }
    bool isSampling() const { return m_sampling; }
    const TextFieldPtr& header() const { return m_header; }
    const TextFieldPtr& subHeader() const { return m_subHeader; }
    const ArtSymbolPtr& floor() const { return m_floor; }
    DisplayObject* background() const { return getChildByName("BG").get(); }
    DisplayObject* colorFrame() const { return getChildByName("colorFrame").get(); }
    // None for a button the environment does not have.
    const BasicBtnPtr& closeBtn() const { return m_closeBtn; }
    const BasicBtnPtr& doneBtn() const { return m_doneBtn; }
    const BasicBtnPtr& resetBtn() const { return m_resetBtn; }

private:
    bool onFlagShip() const;
    double stageWidth() const;
    double stageHeight() const;
    void sendOnStage(const std::string& type);

    void onAdded(Event& event);
    void build();
    void addNoise();
    void addFloor();
    void addPalette();
    void paletteArrived(const BitmapDataPtr& picture);
    void placePalette();
    void addCloseButton();
    void addHeaders();
    void addDoneButton();
    void addResetButton();
    void placeResetButton();
    BasicBtnPtr makeButton(const std::string& name, double width = 0);

    void showCompositor();
    void centreCompositor();

    void onPaletteDown(MouseEvent& event);
    void onMove(MouseEvent& event);
    void stopSampling(MouseEvent& event);
    void sample(const MouseEvent& event);
    void resetColor();
    void close();
    void onStartOver(Event& event);
    void writeColorsBack();

    ConfigReader m_config;
    bool m_built = false;
    bool m_active = false;
    bool m_sampling = false;
    std::shared_ptr<Sprite> m_holder = std::make_shared<Sprite>();
    BitmapPtr m_palette = std::make_shared<Bitmap>();
    BitmapDataPtr m_paletteCopy;
    ArtSymbolPtr m_floor;
    TextFieldPtr m_header;
    TextFieldPtr m_subHeader;
    BasicBtnPtr m_closeBtn;
    BasicBtnPtr m_doneBtn;
    BasicBtnPtr m_resetBtn;
    // The avatar the screen was opened on and the layers of its build, whose colours are written back.
    std::weak_ptr<Character> m_avatar;
    std::vector<CharacterAssetPtr> m_layers;
    ScheduledCall m_centring;
};

using ColorPickerScrimPtr = std::shared_ptr<ColorPickerScrim>;

}  // namespace qm
