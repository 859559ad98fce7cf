/*
 * Shows the progress and the outcome of a wallpaper build, driven by two stage events. The request
 * opens the dialog with a playing bar and only the cancel button; the completion hides the bar and
 * leaves either close and save, or close alone. m_imgData tells the two outcomes apart: it is
 * cleared at each request, and nothing is saved without it.
 */
#include "dialogs/AssembleWallpaperScrim.h"

#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "platform/device/FileSaver.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace qm {

AssembleWallpaperScrim::AssembleWallpaperScrim()
    : DialogFrame({.section = SECTION,
                   .widthSection = "facebook",
                   .messageSize = 29,
                   .messageColor = TextLook::WHITE,
                   .buttons = {CANCEL_BUTTON, CLOSE_BUTTON, SAVE_BUTTON}})
{
}

AssembleWallpaperScrim::~AssembleWallpaperScrim() = default;

void AssembleWallpaperScrim::buildRows()
{
    m_bar = std::make_shared<LoaderBar>();
    addChild(m_bar);
}

void AssembleWallpaperScrim::onBuilt()
{
    stage()->addEventListener(SaveShareEvent::WALLPAPER_SNAPSHOT_REQUEST, this, &AssembleWallpaperScrim::onRequest);
    stage()->addEventListener(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE, this,
                              &AssembleWallpaperScrim::onComplete);
    onReset();
    draw();
}

// A hidden bar takes no height, so the outcome is laid out without a gap where the bar was.
double AssembleWallpaperScrim::rowsHeight() const
{
    return m_bar && m_bar->visible() ? m_bar->height() + margin() : 0;
}

void AssembleWallpaperScrim::layOutRows(const Rectangle& panel, double top)
{
    (void)panel;
    if (!m_bar || !stage()) return;
    // Centred across the stage, not the panel, on a whole pixel: a bar of 200 on a stage of 990
    // goes to 395.
    m_bar->setPosition(std::round((stage()->stageWidth() - m_bar->width()) / 2), top);
}

void AssembleWallpaperScrim::showOnly(const std::vector<std::string>& names)
{
    for (const auto& name : {CANCEL_BUTTON, CLOSE_BUTTON, SAVE_BUTTON})
        if (const auto control = button(name))
            control->setVisible(std::find(names.begin(), names.end(), name) != names.end());
}

// Every build starts from the intro, whatever an earlier one left on the dialog.
void AssembleWallpaperScrim::onRequest(SaveShareEvent& event)
{
    (void)event;
    m_imgData.reset();
    show();
    onReset();
    m_bar->play();
    setMessage(configText(look().introKey));
}

// A build that ends while the dialog is not shown has nobody to offer its picture to.
void AssembleWallpaperScrim::onComplete(SaveShareEvent& event)
{
    if (!isShown()) return;
    m_bar->stop();
    m_bar->setVisible(false);
    m_imgData = event.data().imgData;
    if (!m_imgData) {
        // Nothing was built: say so and leave only the way out.
        const std::string failure = configText(FAIL_KEY);
        setMessage(failure.empty() ? configText(look().introKey) : failure);
        showOnly({CLOSE_BUTTON});
        draw();
        return;
    }
    // A missing dim adds nothing to the name: a default of "wall" with dim "_2" gives
    // "wall_2.png", without it "wall.png".
    m_fileName = Model::instance().appConfig().text("backgroundScrim/defaultFileName") + event.data().dim.value_or("") + ".png";
    if (const auto save = button(SAVE_BUTTON)) save->setDisable(false);
    showOnly({CLOSE_BUTTON, SAVE_BUTTON});
    setMessage(configText(SUCCESS_KEY));
}

void AssembleWallpaperScrim::onButton(const std::string& name)
{
    // Every button closes the dialog; only save offers the file first, and only when there is a
    // picture.
    if (name == SAVE_BUTTON && m_imgData) FileSaver::instance().offer(m_imgData, m_fileName, {});
    close();
}

void AssembleWallpaperScrim::close()
{
    m_bar->stop();
    hide();
    // On the flagship the compositor goes away together with the dialog. It drops a build still
    // running when it receives this event, so cancelling there also stops the work.
    if (onFlagShip()) {
        SaveShareEvent hideCompositor(SaveShareEvent::HIDE_BG_SCRIM);
        sendOnStage(hideCompositor);
    }
}

void AssembleWallpaperScrim::onReset()
{
    if (m_bar) m_bar->setVisible(true);
    showOnly({CANCEL_BUTTON});
    if (const auto save = button(SAVE_BUTTON)) save->setDisable(true);
}

}  // namespace qm
