/*
 * Shows a help message with a picture in a dialog frame, opened by HELPSCEEN_SHOW on the stage and
 * hidden by a click anywhere on it. The picture may fail to be created, so the methods that
 * measure or place it check for it first.
 */
#include "dialogs/HelpScrimFlagShip.h"

#include "core/events/SaveShareEvent.h"
#include "core/util/PixelRound.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"

namespace qm {

HelpScrimFlagShip::HelpScrimFlagShip()
    : DialogFrame({.section = SECTION,
                   .introKey = "message/txt",
                   .messageSize = MESSAGE_SIZE,
                   .messageColor = TextLook::WHITE,
                   .buttons = {CLOSE_BUTTON},
                   .holdsKeys = false})
{
}

HelpScrimFlagShip::~HelpScrimFlagShip() = default;

void HelpScrimFlagShip::buildRows()
{
    m_picture = ArtLibrary::instance().create(PICTURE_ART);
    if (m_picture) addChild(m_picture);
}

void HelpScrimFlagShip::onBuilt()
{
    stage()->addEventListener(SaveShareEvent::HELPSCEEN_SHOW, this, &HelpScrimFlagShip::onShow);
    // The close button has no action of its own: its click, like every other on the overlay, comes here.
    addEventListener(MouseEvent::CLICK, this, &HelpScrimFlagShip::onAnyClick);
}

double HelpScrimFlagShip::panelWidth(double) const
{
    // The panel follows the picture, not the stage: with a margin of 10, a picture 600 wide gives
    // 640, and no picture leaves 40.
    return (m_picture ? m_picture->width() : 0) + 4 * margin();
}

double HelpScrimFlagShip::messageWidth(double) const
{
    return config().layout("message").number("width");
}

double HelpScrimFlagShip::rowsHeight() const
{
    return m_picture ? m_picture->height() + margin() : 0;
}

void HelpScrimFlagShip::layOutRows(const Rectangle& panel, double top)
{
    // Centres the picture on a whole pixel: a panel 640 wide at x 100 puts a picture 600 wide at
    // 120.
    if (m_picture) m_picture->setPosition(roundHalfUp(panel.x + (panel.width - m_picture->width()) / 2), top);
}

void HelpScrimFlagShip::onShow(SaveShareEvent&)
{
    show();
}

void HelpScrimFlagShip::onAnyClick(Event&)
{
    hide();
}

}  // namespace qm
