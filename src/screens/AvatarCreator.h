#pragma once

#include "character/ColorPickerScrim.h"
#include "dialogs/BackgroundScrim.h"
#include "picker/Picker.h"
#include "picker/PickerUI.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/time/Clock.h"
#include "screens/AvatarCreatorUI.h"
#include "screens/AvatarEditor.h"
#include "screens/Randomizer.h"
#include "screens/StartScreen.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace qm {

class CategoryEvent;
class Event;

// The one full-stage container of the creator. It makes the run's one compositor, builds every full-screen
// panel once and then only slides them between three places (above, on and below the stage) and shows or
// hides them, as the events of the bus ask: start screen, builder, gallery, randomiser, and the compositor
// panel and colour screen opened from the builder. Any screen goes back to the start screen on start over.
class AvatarCreator : public Sprite {
public:
    static inline const std::string SITE_BACKDROP_ART = "SiteBgImage";
    static inline const std::string MOBILE_BACKDROP_ART = "MobileBGImage";
    static inline const std::string START_PAGE_VIEW = "start";
    static inline const std::string RANDOMIZER_PAGE_VIEW = "randomizer";
    static constexpr int ABOVE = -1;
    static constexpr int ON_STAGE = 0;
    static constexpr int BELOW = 1;
    static constexpr double SLIDE_SECONDS = 1.0;
    static constexpr double SLIDE_DELAY_SECONDS = 0.1;
    static constexpr double BUILDER_WAIT_SECONDS = 0.5;
    static constexpr double TOOLBAR_FADE_SECONDS = 0.3;

    // Makes the one compositor of the run and gives it to the model.
    AvatarCreator();
    ~AvatarCreator() override;

    // Builds the panels and starts listening; call once, while on the stage.
    void init();
    // Slides the panel to the place (ABOVE, ON_STAGE or BELOW); `onComplete` runs once it has arrived, unless a
    // later slide of the same panel has taken over.
    void moveToPosition(DisplayObject* panel, int position, std::function<void()> onComplete = {});

    const ArtSymbolPtr& backdrop() const { return m_backdrop; }
    const PickerPtr& picker() const { return m_picker; }
    const PickerUIPtr& toolbar() const { return m_toolbar; }
    const std::shared_ptr<AvatarEditor>& gallery() const { return m_gallery; }
    const RandomizerPtr& randomizer() const { return m_randomizer; }
    const std::shared_ptr<BackgroundScrim>& backgroundScrim() const { return m_backgroundScrim; }
    const std::shared_ptr<ColorPickerScrim>& colorScreen() const { return m_colorScreen; }
    const std::shared_ptr<AvatarCreatorUI>& topBar() const { return m_topBar; }
    // None until the first announcement that the builder's pages are built.
    const StartScreenPtr& startScreen() const { return m_startScreen; }
    bool unlockListRequested() const { return m_unlockListRequested; }

private:
    bool onFlagShip() const;
    void buildBackdrop();
    void buildPicker();
    void buildTopBar();
    void addPanel(const DisplayObjectPtr& panel, bool shown);
    void listen();

    void onCreationComplete(Event& event);
    void onBegin(Event& event);
    void slideInBuilder();
    void arrivedInBuilder();
    void onEditAvatar(Event& event);
    void onRandom(Event& event);
    void onStartOver(Event& event);
    void backAtStart();
    void onShowBackgroundScrim(Event& event);
    void onHideBackgroundScrim(Event& event);
    void onShowColorScreen(Event& event);
    void onHideColorScreen(Event& event);
    void openOverBuilder(DisplayObject* screen);
    void closeIntoBuilder(DisplayObject* screen);
    void backInBuilder();
    void onSetCategory(CategoryEvent& event);
    // The toolbar's alpha on a page: none on the save and share page, full on every other.
    double toolbarAlpha(int page) const;

    void moveAll(std::initializer_list<DisplayObject*> panels, int position);
    void trackArrival(const DisplayObject* panel, int position) const;
    static void show(std::initializer_list<DisplayObject*> panels);
    static void hide(std::initializer_list<DisplayObject*> panels);

    bool m_initialised = false;
    bool m_unlockListRequested = false;
    ScheduledCall m_builderWait;
    ArtSymbolPtr m_backdrop;
    PickerPtr m_picker;
    PickerUIPtr m_toolbar;
    std::shared_ptr<AvatarEditor> m_gallery;
    RandomizerPtr m_randomizer;
    std::shared_ptr<BackgroundScrim> m_backgroundScrim;
    std::shared_ptr<ColorPickerScrim> m_colorScreen;
    std::shared_ptr<AvatarCreatorUI> m_topBar;
    StartScreenPtr m_startScreen;
};

using AvatarCreatorPtr = std::shared_ptr<AvatarCreator>;

}  // namespace qm
