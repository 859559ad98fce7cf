#pragma once

#include "character/Character.h"
#include "platform/display/Sprite.h"
#include "widgets/CategoryTitle.h"

#include <functional>
#include <string>

namespace qm {

// One page of a body type's stack in the builder, as the picker and the body-type row use it: the item pages
// and the save/share page alike. The page owns its title, which moves on a three-place wheel (0 the current
// page, 1 a page below it, -1 a page above it), and slides in the stack when the current page changes.
class PickerPage : public Sprite {
public:
    static constexpr double SLIDE_SECONDS = 0.7;
    static constexpr double RESET_SECONDS = 0.5;
    static constexpr int CURRENT_PLACE = 0;
    static constexpr int BELOW_PLACE = 1;
    static constexpr int ABOVE_PLACE = -1;

    PickerPage(int id, std::string type);
    ~PickerPage() override;

    int id() const { return m_id; }
    const std::string& categoryType() const { return m_type; }
    virtual bool gridMode() const = 0;
    // Whether this is the current page.
    bool isActive() const { return m_active; }

    const CharacterPtr& character() const { return m_character; }
    virtual void setCharacter(const CharacterPtr& avatar) { m_character = avatar; }

    // The page's own listeners (while it is the current page) and its bus listeners (while its stack is live).
    virtual void setListeners() {}
    virtual void clearListeners() {}
    virtual void setGlobalListeners() = 0;
    virtual void clearGlobalListeners() = 0;
    virtual void nextItem() {}
    virtual void prevItem() {}

    // The page follows a vertical swipe at its own share of the finger's travel, and springs back to rest;
    // a page still sliding to its place after a page change keeps to its slide.
    void fingerCategory(double pressY, double pointerY);
    void resetPos();

    void setTextPosition(int place);
    const CategoryTitlePtr& title() const { return m_title; }
    // The height of every page of a stack; the page's rest place is this times (id - current page).
    double pageHeight() const { return m_pageHeight; }

protected:
    // Reads the stage size and the page height, takes the page's place in the stack and makes the title.
    void configPage(const std::string& titleText);
    double stageWidth() const { return m_stageWidth; }
    double stageHeight() const { return m_stageHeight; }
    void setActive(bool value) { m_active = value; }
    // The wheel place a title takes for a change to `page`: current, or below or above it.
    int placeFor(int page) const;
    // The slide to this page's rest place for the current page `page`; 0 seconds jumps.
    void slideFor(int page, double seconds, std::function<void()> onArrive = {});
    virtual double followShare() const = 0;

private:
    int m_id;
    std::string m_type;
    bool m_active = false;
    CharacterPtr m_character;
    CategoryTitlePtr m_title;
    double m_stageWidth = 0;
    double m_stageHeight = 0;
    double m_pageHeight = 0;
    bool m_sliding = false;
};

using PickerPagePtr = std::shared_ptr<PickerPage>;

}  // namespace qm
