#pragma once

#include "character/Character.h"
#include "core/startup/ConfigReader.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"
#include "widgets/BasicBtn.h"

#include <array>
#include <memory>
#include <string>

namespace qm {

class Event;

// The first interactive screen and the one every start over returns to: the key art and the three buttons
// that start a new avatar, the randomiser or the gallery. On "flagShip" four randomly dressed samples fly
// out, one after another, from behind a figure in the centre; elsewhere a drawn group of the cast stands in
// for them. One flow starts per visit: once a button has started one, the buttons rest until the next start
// over brings the screen back.
class StartScreen : public Sprite {
public:
    static inline const std::string SECTION = "startScreen";
    static inline const std::string BACKGROUND_ART = "KeyArtBG";
    static inline const std::string KEY_ART = "KeyArtFPO";
    static inline const std::string KEY_ART_MOBILE = "KeyArtFPOMobile";
    static inline const std::string CENTER_FIGURE_ART = "NakedKid";
    static inline const std::string GROUP_ART = "StartCharacters";
    static constexpr int SAMPLE_COUNT = 4;
    // The avatars' canvas height, from which the standing places are counted.
    static constexpr double FIGURE_HEIGHT = 320;
    static constexpr double BUTTON_GAP = 2;
    static constexpr double SAMPLE_ACCESSORY_PROBABILITY = 0.5;
    static constexpr double FLIGHT_SECONDS = 0.7;
    static constexpr double NEXT_SAMPLE_SECONDS = 0.6;

    StartScreen();
    ~StartScreen() override;

    // Builds the screen; call once, while it is on the stage.
    void init();
    // On "flagShip" makes the four samples and brings in the first, once a run; elsewhere, and later, nothing.
    void setupChars();

    const BasicBtnPtr& newAvatarButton() const { return m_newAvatarBtn; }
    const BasicBtnPtr& randomizerButton() const { return m_randomizerBtn; }
    const BasicBtnPtr& galleryButton() const { return m_galleryBtn; }
    const ArtSymbolPtr& keyArt() const { return m_keyArt; }
    const ArtSymbolPtr& centerFigure() const { return m_centerFigure; }
    const ArtSymbolPtr& groupPicture() const { return m_groupPicture; }
    const TextFieldPtr& callToAction() const { return m_callToAction; }
    // In load order (avatar ids 200, 201, 100, 101); empty until setupChars.
    const std::array<CharacterPtr, SAMPLE_COUNT>& samples() const { return m_samples; }
    int loadIndex() const { return m_loadIndex; }

private:
    struct Pair {
        double scale = 1;
        double offsetX = 0;
        double offsetY = 0;
    };

    bool onFlagShip() const;
    Pair pairOf(const std::string& name) const;
    void addArt();
    void addCallToAction();
    void addButtons();
    void placeButtons();
    void placeCallToActionAndGroup();
    void placeCenterFigure();

    void bringInSample();
    void sampleLoaded();
    const Pair& pairOfSample(int loadIndex) const;
    double sampleX(int loadIndex) const;

    void onNewAvatar();
    void onRandomizer();
    void onGallery();
    void startFlow(Event& event);
    void onBackAtStart(Event& event);

    ConfigReader m_config;
    double m_stageWidth = 0;
    double m_stageHeight = 0;
    Pair m_center;
    Pair m_inner;
    Pair m_outer;
    ArtSymbolPtr m_background;
    ArtSymbolPtr m_keyArt;
    TextFieldPtr m_callToAction;
    BasicBtnPtr m_newAvatarBtn;
    BasicBtnPtr m_randomizerBtn;
    BasicBtnPtr m_galleryBtn;
    ArtSymbolPtr m_groupPicture;
    ArtSymbolPtr m_centerFigure;
    std::array<CharacterPtr, SAMPLE_COUNT> m_samples;
    int m_loadIndex = 0;
    bool m_flowStarted = false;
};

using StartScreenPtr = std::shared_ptr<StartScreen>;

}  // namespace qm
