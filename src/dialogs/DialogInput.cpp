/*
 * Keeps one text field together with its title picture and background, and switches the field
 * between placeholder and typed text. Which of the two it holds is told by comparing the text with
 * the placeholder, so text typed exactly like the placeholder counts as nothing entered. The focus
 * handlers, setPassword(), validate() and reset() all rest on that comparison or on the
 * placeholder being put back. Sizes start from the background: sizeField() derives the field from
 * it, and layOut() then fits and places the title.
 */
#include "dialogs/DialogInput.h"

#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "core/util/TextFieldUtils.h"
#include "platform/display/Stage.h"
#include "platform/media/ArtLibrary.h"
#include "platform/text/TextFieldType.h"
#include "widgets/TextLook.h"

#include <cmath>

namespace qm {

namespace {

PropertyRecord faceOptions()
{
    PropertyRecord options;
    if (const auto face = FontBank::instance().extraBoldFont()) options.setProperty("font", face->font);
    return options;
}

// C0 and C1 control codes and DEL; the text is UTF-8, where the C1 codes are C2 80 to C2 9F.
std::string withoutControls(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) continue;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

DialogInput::DialogInput(const ConfigReader& element, double baseSize, bool flagShip, double titleSize)
    : m_placeholder(element.text("inputTitle")), m_flagShip(flagShip),
      m_background(ArtLibrary::instance().create(flagShip ? FLAG_SHIP_ART : MOBILE_ART))
{
    makeTitle(element.text("fieldTitle"), titleSize);
    if (m_background) {
        const double configured = element.layout("").number("height");
        // Off "flagShip" a positive configured height replaces the art's own.
        if (!flagShip && configured > 0) m_background->setHeight(configured);
        addChild(m_background);
    }
    // Comes after the background, so that the field is drawn over it and can take its size from
    // it.
    makeField(flagShip ? baseSize : baseSize + MOBILE_EXTRA_SIZE);
    reset();
}

DialogInput::~DialogInput() = default;

void DialogInput::makeTitle(const std::string& title, double size)
{
    PropertyRecord options = faceOptions();
    options.setProperty("size", size);
    options.setProperty("color", static_cast<int>(TextLook::WHITE));
    options.setProperty("leading", -2);
    options.setProperty("autoSize", "left");
    m_titleText = TextFieldUtils::drawText(title, options);
    // Measured before any wrapping and kept, so that fitTitle() can tell later whether a wider
    // room lets the title go back to one line.
    m_titleOneLineWidth = m_titleText->textWidth();
    pictureTitle();
}

void DialogInput::pictureTitle()
{
    if (m_titleBitmap) removeChild(m_titleBitmap.get());
    m_titleBitmap = TextLook::picture(*m_titleText);
    m_titleBitmap->setFilters({TextLook::outline()});
    addChild(m_titleBitmap);
}

// A title wider than the room left of its input wraps within that room; one that fits stays on its line.
void DialogInput::fitTitle(double room)
{
    // A title 120 wide wraps in a room of 80 and stays on its line in a room of 150. A room of
    // zero or less does not wrap it.
    const bool wraps = room > 0 && m_titleOneLineWidth > room;
    // Nothing changed since the last fit, so the picture need not be drawn again.
    if (wraps == m_titleText->wordWrap() && (!wraps || m_titleText->width() == room)) return;
    m_titleText->setWordWrap(wraps);
    m_titleText->setWidth(wraps ? room : m_titleOneLineWidth);
    pictureTitle();
}

void DialogInput::makeField(double size)
{
    PropertyRecord options = faceOptions();
    options.setProperty("size", size);
    options.setProperty("color", static_cast<int>(PLACEHOLDER_COLOR));
    options.setProperty("multiline", false);
    options.setProperty("selectable", true);
    m_field = TextFieldUtils::drawText(m_placeholder, options);
    m_field->setType(TextFieldType::Input);
    m_field->addEventListener(Stage::FOCUS_IN, this, &DialogInput::onFocusIn);
    m_field->addEventListener(Stage::FOCUS_OUT, this, &DialogInput::onFocusOut);
    addChild(m_field);
    sizeField();
}

std::string DialogInput::text() const
{
    return withoutControls(m_field->text());
}

void DialogInput::setPassword(bool value)
{
    // Remembered even while the placeholder shows in plain text; onFocusIn() turns the bullets on
    // from it once the field is emptied for typing.
    m_password = value;
    m_field->setDisplayAsPassword(value && m_field->text() != m_placeholder);
}

bool DialogInput::validate()
{
    const bool valid = !m_field->text().empty() && m_field->text() != m_placeholder;
    // The red lasts until the colour is next set: by reset(), or by focusing a field that shows
    // its placeholder.
    if (!valid) m_field->setTextColor(INVALID_COLOR);
    return valid;
}

void DialogInput::reset()
{
    m_field->setText("");
    m_field->setScrollH(0);
    // The mask goes off before the placeholder goes in, so the placeholder does not appear as
    // bullets.
    m_field->setDisplayAsPassword(false);
    m_field->setText(m_placeholder);
    m_field->setTextColor(PLACEHOLDER_COLOR);
}

void DialogInput::onFocusIn(Event&)
{
    Model::instance().setTextFieldFocus(true);
    // Text the user has typed stays as it is when the focus returns.
    if (m_field->text() != m_placeholder) return;
    m_field->setText("");
    m_field->setTextColor(TEXT_COLOR);
    m_field->setDisplayAsPassword(m_password);
}

void DialogInput::onFocusOut(Event&)
{
    if (m_field->text().empty()) reset();
}

// The field follows at once, but the title is not fitted or centred again until the next layOut();
// the same holds for setInputHeight().
void DialogInput::setInputWidth(double width)
{
    if (m_flagShip || !m_background || width <= 0) return;
    m_background->setWidth(width);
    sizeField();
}

void DialogInput::setInputHeight(double height)
{
    if (m_flagShip || !m_background || height <= 0) return;
    m_background->setHeight(height);
    sizeField();
}

void DialogInput::layOut(double inputLeft)
{
    layOut(inputLeft, Placement{});
}

void DialogInput::layOut(double inputLeft, const Placement& placement)
{
    m_placement = placement;
    if (m_background) m_background->setPosition(inputLeft, 0);
    m_field->setPosition(inputLeft + placement.fieldLeft, placement.fieldTop);
    sizeField();
    // Must come before the centring, since it may replace the title's picture with one of another
    // height. An input 40 high and a title 17 high give 11.5, rounded to 12.
    fitTitle(inputLeft - placement.titleLeft);
    const double titleTop = placement.titleTop.value_or(std::round((inputHeight() - m_titleBitmap->height()) / 2));
    m_titleBitmap->setPosition(placement.titleLeft, titleTop);
}

void DialogInput::sizeField()
{
    // With the default placement a background 200 wide leaves 200 - 12 = 188 for the field; the
    // lower bound keeps a small background from giving a negative size.
    m_field->setWidth(std::max(0.0, inputWidth() - m_placement.fieldNarrower));
    m_field->setHeight(std::max(0.0, inputHeight() - m_placement.fieldTop));
}

double DialogInput::inputWidth() const
{
    return m_background ? m_background->width() : 0;
}

double DialogInput::inputHeight() const
{
    return m_background ? m_background->height() : m_field->height();
}

double DialogInput::titleWidth() const
{
    return m_titleOneLineWidth;
}

}  // namespace qm
