#pragma once

#include "core/util/SizeObject.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"

#include <optional>
#include <string>

namespace qm {

class MouseEvent;

// The standard labelled button: a coloured frame with an outlined white label and an optional icon, drawn
// once into an "off" and an "over" look between which it fades under the pointer. A button whose icon is
// the sound art is also the program's sound switch. It sends nothing of its own: owners listen for clicks.
class BasicBtn : public Sprite {
public:
    static inline const std::string FRAME_ART = "BasicBtnBg";
    static inline const std::string SOUND_ICON = "Audio_btn_icon";
    static constexpr int DEFAULT_FONT_SIZE = 20;
    // Stands in for the text height of an empty label, so an icon-only button keeps a label's height.
    static constexpr double EMPTY_TEXT_HEIGHT = 27.35;
    static constexpr double DISABLED_ALPHA = 0.4;
    // The sound switch's icon frames.
    static constexpr int SOUND_ON_FRAME = 1;
    static constexpr int SOUND_OFF_FRAME = 2;

    BasicBtn();
    ~BasicBtn() override;

    // A button styled and labelled by the control's element of the application configuration.
    static std::shared_ptr<BasicBtn> configured(const std::string& controlPath);

    // The style record; none until the owner sets one (dialogs test that to configure a button once).
    const std::optional<SizeObject>& sizeObject() const { return m_sizeObject; }
    // Set before the label: a named icon is made here (an unknown name gives none, with one line on
    // standard error).
    void setSizeObject(const SizeObject& style);

    const std::string& btnTitle() const { return m_title; }
    // Makes the label and renders both looks again.
    void setBtnTitle(const std::string& title);

    bool disable() const { return m_disabled; }
    // Dims the button and stops its pointer input, or restores both.
    void setDisable(bool value);

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }

    bool isSoundSwitch() const;

    // The parts as last laid out (they are drawn into the looks, not shown) and the two looks.
    const TextFieldPtr& label() const { return m_label; }
    const ArtSymbolPtr& icon() const { return m_icon; }
    const BitmapPtr& offLook() const { return m_off; }
    const BitmapPtr& overLook() const { return m_over; }

private:
    struct Frame {
        double width;
        double height;
    };

    double layOutHorizontally();
    double layOutVertically();
    void sizeFrameArt(const Frame& frame);
    BitmapPtr drawLook(const Frame& frame, std::uint32_t frameColor, bool highlighted);
    void render();
    void showLooks(BitmapPtr off, BitmapPtr over);
    void fadeLooks(double overAlpha, double seconds);

    void onRollOver(MouseEvent& event);
    void onRollOut(MouseEvent& event);
    void onClick(MouseEvent& event);

    std::optional<SizeObject> m_sizeObject;
    std::string m_title;
    int m_id = 0;
    bool m_disabled = false;
    // Frame art, icon and label, drawn into the looks.
    std::shared_ptr<Sprite> m_face;
    ArtSymbolPtr m_frameArt;
    ArtSymbolPtr m_icon;
    TextFieldPtr m_label;
    BitmapPtr m_off;
    BitmapPtr m_over;
};

using BasicBtnPtr = std::shared_ptr<BasicBtn>;

}  // namespace qm
