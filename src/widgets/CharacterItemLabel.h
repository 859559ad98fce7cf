#pragma once

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

#include <string>

namespace qm {

// The yellow one-line label naming the chosen item (or the gallery's current character), centred on its
// origin however long its text. It takes no pointer input; its owner moves it between recorded positions.
class CharacterItemLabel : public Sprite {
public:
    static constexpr double FONT_SIZE = 20;

    CharacterItemLabel();
    ~CharacterItemLabel() override;

    // Makes the label's text field with a first text.
    void setTitle(const std::string& title);
    // Replaces the text; the field stays centred on the same point.
    void setText(const std::string& text);

    // Public for owners that write into it directly (the gallery); nullptr before setTitle.
    const TextFieldPtr& labelText() const { return m_labelText; }

    // Records the current position as the resting one.
    void setHomeValues();
    double homeX() const { return m_homeX; }
    double homeY() const { return m_homeY; }
    void setHomeX(double value) { m_homeX = value; }
    void setHomeY(double value) { m_homeY = value; }
    // Offsets the owner keeps here for its own moves; the label does nothing with them.
    double leftX() const { return m_leftX; }
    double rightX() const { return m_rightX; }
    void setLeftX(double value) { m_leftX = value; }
    void setRightX(double value) { m_rightX = value; }
    double upY() const { return m_upY; }
    void setUpY(double value) { m_upY = value; }

private:
    TextFieldPtr m_labelText;
    double m_homeX = 0;
    double m_homeY = 0;
    double m_leftX = 0;
    double m_rightX = 0;
    double m_upY = 0;
};

using CharacterItemLabelPtr = std::shared_ptr<CharacterItemLabel>;

}  // namespace qm
