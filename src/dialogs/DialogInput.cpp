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

}  // namespace

DialogInput::DialogInput(const ConfigReader& element, double baseSize, bool flagShip)
    : m_placeholder(element.text("inputTitle")), m_flagShip(flagShip),
      m_background(ArtLibrary::instance().create(flagShip ? FLAG_SHIP_ART : MOBILE_ART))
{
    makeTitle(element.text("fieldTitle"));
    if (m_background) {
        const double configured = element.layout("").number("height");
        if (!flagShip && configured > 0) m_background->setHeight(configured);
        addChild(m_background);
    }
    makeField(flagShip ? baseSize : baseSize + MOBILE_EXTRA_SIZE);
    reset();
}

DialogInput::~DialogInput() = default;

void DialogInput::makeTitle(const std::string& title)
{
    PropertyRecord options = faceOptions();
    options.setProperty("size", TITLE_SIZE);
    options.setProperty("color", static_cast<int>(TextLook::WHITE));
    options.setProperty("leading", -2);
    options.setProperty("autoSize", "left");
    m_titleText = TextFieldUtils::drawText(title, options);
    m_titleBitmap = TextLook::picture(*m_titleText);
    m_titleBitmap->setFilters({TextLook::outline()});
    addChild(m_titleBitmap);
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
    return m_field->text();
}

bool DialogInput::validate()
{
    const bool valid = !m_field->text().empty() && m_field->text() != m_placeholder;
    if (!valid) m_field->setTextColor(INVALID_COLOR);
    return valid;
}

void DialogInput::reset()
{
    m_field->setText("");
    m_field->setScrollH(0);
    m_field->setText(m_placeholder);
    m_field->setTextColor(PLACEHOLDER_COLOR);
}

void DialogInput::onFocusIn(Event&)
{
    Model::instance().setTextFieldFocus(true);
    if (m_field->text() != m_placeholder) return;
    m_field->setText("");
    m_field->setTextColor(TEXT_COLOR);
}

void DialogInput::onFocusOut(Event&)
{
    if (m_field->text().empty()) reset();
}

void DialogInput::setInputWidth(double width)
{
    if (m_flagShip || !m_background || width <= 0) return;
    m_background->setWidth(width);
    sizeField();
}

void DialogInput::layOut(double inputLeft)
{
    if (m_background) m_background->setPosition(inputLeft, 0);
    m_field->setX(inputLeft + TEXT_INSET);
    m_titleBitmap->setPosition(0, std::round((inputHeight() - m_titleBitmap->height()) / 2));
}

void DialogInput::sizeField()
{
    m_field->setWidth(std::max(0.0, inputWidth() - 2 * TEXT_INSET));
    m_field->setHeight(inputHeight());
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
    return m_titleText->textWidth();
}

}  // namespace qm
