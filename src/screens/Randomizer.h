#pragma once

#include "character/Character.h"
#include "core/startup/ConfigReader.h"
#include "core/util/SharedXml.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"
#include "screens/RandomizingScrim.h"
#include "widgets/BasicBtn.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

class Event;

// The screen that dresses an avatar of its own at random: each press (and each shake while active) slides
// the avatar out to the left, dresses a new one and slides it in from the right once its pictures are there,
// under the busy overlay. Edit and save hand the avatar to the builder; close returns to the start screen.
// Its buttons act only while it is active: leaving by edit, save or close makes it inactive. It builds itself
// when first added to the display tree, since it needs the stage's size.
class Randomizer : public Sprite {
public:
    static inline const std::string SECTION = "randomizerScrim";
    static inline const std::string BACKGROUND_ART = "scrimBG";
    static inline const std::string FLOOR_ART = "Floor";
    static inline const std::string CLOSE_BUTTON = "closeBtn";
    static inline const std::string SAVE_BUTTON = "saveBtn";
    static inline const std::string EDIT_BUTTON = "editBtn";
    static inline const std::string RANDOM_BUTTON = "randomBtn";
    static constexpr int AVATAR_ID = 300;
    static constexpr double SLIDE_SECONDS = 0.8;
    static constexpr double SLIDE_IN_DELAY_SECONDS = 0.1;
    // The builder opens the page after this one: page 2 to edit, the save/share page to save.
    static constexpr int EDIT_CATEGORY = 1;
    static constexpr int SAVE_CATEGORY = 7;
    static constexpr double FLAGSHIP_FLOOR_RAISE = 40;
    static constexpr double EDGE = 6;
    static constexpr double BUTTON_GAP = 4;
    static constexpr double SUB_HEADER_SIZE = 17;
    static constexpr double SUB_HEADER_OVERLAP = 5;

    Randomizer();
    ~Randomizer() override;

    // Shakes randomise and the busy overlay shows; called before the screen comes in.
    void activate();
    // Shakes and the buttons no longer act.
    void deactivate();
    bool isActive() const { return m_active; }
    // Slides the avatar out and dresses a new random one.
    void randomize();

    const CharacterPtr& avatar() const { return m_avatar; }
    const RandomizingScrimPtr& busyOverlay() const { return m_busyOverlay; }
    // The character XML of the last random avatar; none before the first.
    const SharedXml& keptXML() const { return m_keptXML; }
    BasicBtnPtr button(const std::string& name) const;
    const TextFieldPtr& header() const { return m_header; }
    const TextFieldPtr& subHeader() const { return m_subHeader; }
    const ArtSymbolPtr& floor() const { return m_floor; }

private:
    void onAdded(Event& event);
    void build();
    void addBackdrop();
    void addFloor();
    void addButtons();
    void placeButtonsOnFlagShip();
    void placeButtonsElsewhere();
    void addAvatar();
    void addHeaders();
    TextFieldPtr addText(const std::string& text, double size, double top);

    void dress(std::uint64_t generation);
    void slideIn(std::uint64_t generation);
    void enterRightOfStage(std::uint64_t generation);
    void onShake(Event& event);
    void onButton(const std::string& name);
    void handOver(int category);

    ConfigReader m_config;
    bool m_built = false;
    bool m_active = false;
    std::uint64_t m_generation = 0;
    double m_stageWidth = 0;
    double m_stageHeight = 0;
    CharacterPtr m_avatar = std::make_shared<Character>();
    SharedXml m_keptXML;
    ArtSymbolPtr m_floor;
    BasicBtnPtr m_closeBtn;
    BasicBtnPtr m_saveBtn;
    BasicBtnPtr m_editBtn;
    BasicBtnPtr m_randomBtn;
    TextFieldPtr m_header;
    TextFieldPtr m_subHeader;
    RandomizingScrimPtr m_busyOverlay = std::make_shared<RandomizingScrim>();
};

using RandomizerPtr = std::shared_ptr<Randomizer>;

}  // namespace qm
