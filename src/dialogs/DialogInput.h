#pragma once

#include "core/startup/ConfigReader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class Event;

// One labelled text input of a dialog: its title at the left (drawn as an outlined picture), the input
// background and the editable field on it, which shows a grey placeholder while it holds nothing. Focusing
// it takes the placeholder away; leaving it empty puts the placeholder back.
class DialogInput : public Sprite {
public:
    static inline const std::string FLAG_SHIP_ART = "SaveInputBg";
    static inline const std::string MOBILE_ART = "MobileInputTextBg";
    static constexpr std::uint32_t PLACEHOLDER_COLOR = 0xCCCCCC;
    static constexpr std::uint32_t TEXT_COLOR = 0x000000;
    static constexpr std::uint32_t INVALID_COLOR = 0xFF0000;
    static constexpr double TITLE_SIZE = 14;
    // The field's text is this much larger off "flagShip".
    static constexpr double MOBILE_EXTRA_SIZE = 10;
    // Between the background's left edge and the text.
    static constexpr double TEXT_INSET = 6;

    // Where the title and the editable field lie on the background, for dialogs that place them themselves.
    struct Placement {
        double titleLeft = 0;
        // Below the background's top; none centres the title on the background.
        std::optional<double> titleTop;
        double fieldLeft = TEXT_INSET;
        double fieldTop = 0;
        // How much narrower than the background the field is.
        double fieldNarrower = 2 * TEXT_INSET;
    };

    // `element` is the input's configuration element (`fieldTitle`, `inputTitle`, `pos/<env>`); `baseSize` the
    // field's text size on "flagShip", `titleSize` the title's.
    DialogInput(const ConfigReader& element, double baseSize, bool flagShip, double titleSize = TITLE_SIZE);
    ~DialogInput() override;

    const std::string& placeholder() const { return m_placeholder; }
    // What the user typed, without control characters (a line break or a control code in a one-line value
    // would break the forms and files it goes into); the placeholder when nothing is.
    std::string text() const;
    // A password field shows bullets while it holds the user's text (which cannot be copied out) and its
    // placeholder in plain text.
    void setPassword(bool value);
    // True when the field holds something besides its placeholder; otherwise its text turns red.
    bool validate();
    // Empty, with the placeholder in grey.
    void reset();

    // Off "flagShip" the background takes the width the dialog gives it (the configured height it has
    // already); on "flagShip" it keeps the art's size.
    void setInputWidth(double width);
    // Off "flagShip", a height other than the input's own configured one.
    void setInputHeight(double height);
    // Title at x 0, centred on the input and wrapped within the room left of it; the input's left edge at
    // `inputLeft`.
    void layOut(double inputLeft);
    void layOut(double inputLeft, const Placement& placement);
    double inputWidth() const;
    double inputHeight() const;
    // The title's width on one line.
    double titleWidth() const;

    const TextFieldPtr& field() const { return m_field; }
    const ArtSymbolPtr& background() const { return m_background; }
    const BitmapPtr& titleBitmap() const { return m_titleBitmap; }

private:
    void makeTitle(const std::string& title, double size);
    void pictureTitle();
    void fitTitle(double room);
    void makeField(double size);
    void sizeField();
    void onFocusIn(Event& event);
    void onFocusOut(Event& event);

    std::string m_placeholder;
    bool m_flagShip;
    bool m_password = false;
    Placement m_placement;
    TextFieldPtr m_titleText;
    double m_titleOneLineWidth = 0;
    BitmapPtr m_titleBitmap;
    ArtSymbolPtr m_background;
    TextFieldPtr m_field;
};

using DialogInputPtr = std::shared_ptr<DialogInput>;

}  // namespace qm
