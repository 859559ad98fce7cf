#pragma once

#include "character/Character.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"

#include <vector>

namespace qm {

class CategoryEvent;
class EditCharacterEvent;

// The row of full-size avatars in the builder, one per body type, on a wrap-around strip over the floor and
// under the window art. It holds the shared compositor as its first, hidden child, makes every body type's
// underwear item, follows the body chooser one slot per step and slides aside while the current page is a grid.
class Characters : public Sprite {
public:
    static inline const std::string FLOOR_ART = "Floor";
    static inline const std::string WINDOW_ART = "CharacterMask";
    static constexpr double STEP_SECONDS = 0.8;
    static constexpr double ASIDE_SECONDS = 0.5;

    explicit Characters(double avatarScale);
    ~Characters() override;

    // One avatar per body type, with its underwear item; the argument is not read.
    void config(const std::string& type);

    const std::vector<CharacterPtr>& characters() const { return m_characters; }
    double baseX() const { return m_baseX; }
    void setBaseX(double value) { m_baseX = value; }
    double baseY() const { return m_baseY; }
    void setBaseY(double value) { m_baseY = value; }
    double leftX() const { return m_leftX; }
    void setLeftX(double value) { m_leftX = value; }
    double rightX() const { return m_rightX; }
    void setRightX(double value) { m_rightX = value; }
    double upY() const { return m_upY; }
    void setUpY(double value) { m_upY = value; }
    double spacing() const { return m_spacing; }

    // None until the row is on the stage (or when the art is missing).
    const ArtSymbolPtr& floor() const { return m_floor; }
    const ArtSymbolPtr& window() const { return m_window; }
    // Puts every avatar back beneath the window art, in the order the row was made.
    void putAvatarsBeneathWindow();
    // Lifts the avatar above the window art.
    void bringToTop(const CharacterPtr& avatar);

private:
    void onAddedToStage(Event& event);
    void setUp();
    CharacterPtr makeAvatar(int bodyTypeId);
    int floorIndex() const;
    void step(const CategoryEvent& event, double places);
    void followPage(int page);

    void onNextItem(CategoryEvent& event);
    void onPrevItem(CategoryEvent& event);
    void onPageEvent(CategoryEvent& event);
    void onBeginEditing(EditCharacterEvent& event);

    double m_avatarScale;
    double m_baseX = 0;
    double m_baseY = 0;
    double m_leftX = 0;
    double m_rightX = 0;
    double m_upY = 0;
    double m_spacing = 0;
    double m_windowBaseY = 0;
    bool m_setUp = false;
    ArtSymbolPtr m_floor;
    ArtSymbolPtr m_window;
    std::vector<CharacterPtr> m_characters;
};

using CharactersPtr = std::shared_ptr<Characters>;

}  // namespace qm
