/*
 * Keeps a busy overlay that is built once and afterwards only faded in and out. The first arrival
 * on the stage creates the pieces, lays them out from the stage's size and leaves the whole hidden
 * and transparent. Until that has happened, show and hide do nothing.
 */
#include "screens/RandomizingScrim.h"

#include "core/device/FontBank.h"
#include "core/model/Model.h"
#include "core/util/TextFieldUtils.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Stage.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"
#include "widgets/TextLook.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

const std::string COVER_ART = "BasicBox";
const std::string PANEL_ART = "SaveShareCaptionBg";

}  // namespace

RandomizingScrim::RandomizingScrim()
{
    addEventListener(Event::ADDED_TO_STAGE, this, &RandomizingScrim::onAdded);
}

RandomizingScrim::~RandomizingScrim() = default;

void RandomizingScrim::onAdded(Event&)
{
    // The event comes again whenever the overlay is put back on a stage; building twice would
    // double its children.
    if (!m_built) build();
}

void RandomizingScrim::build()
{
    m_built = true;
    m_cover = ArtLibrary::instance().create(COVER_ART);
    if (m_cover) {
        m_cover->setColorTransform(ColorTransform::tint(0x000000));
        m_cover->setAlpha(COVER_ALPHA);
        addChild(m_cover);
    }
    m_panel = ArtLibrary::instance().create(PANEL_ART);
    if (m_panel) addChild(m_panel);
    PropertyRecord options{{"size", MESSAGE_SIZE},
                           {"color", static_cast<int>(TextLook::WHITE)},
                           {"align", "center"},
                           {"leading", MESSAGE_LEADING},
                           {"wordWrap", true},
                           {"autoSize", "center"}};
    if (const auto face = FontBank::instance().extraBoldFont()) options.setProperty("font", face->font);
    m_messageText = TextFieldUtils::drawText(Model::instance().appConfig().text(SECTION + "/txt"), options);
    m_busyBar = std::make_shared<LoaderBar>();
    m_busyBar->stop();
    addChild(m_busyBar);
    // The text and the bar must exist by now, as the layout reads both heights, and the bar must
    // already be a child.
    layOut(stage()->stageWidth(), stage()->stageHeight());
    setVisible(false);
    setAlpha(0);
}

double RandomizingScrim::panelWidth(double stageWidth) const
{
    // Off the flag ship the panel follows the stage: 800 wide gives 760, with 20 left free on
    // either side.
    if (Model::instance().environment() != Model::FLAG_SHIP) return stageWidth - 2 * MARGIN;
    return Model::instance().appConfig().layout(SECTION).number("width");
}

void RandomizingScrim::layOut(double stageWidth, double stageHeight)
{
    if (m_cover) {
        m_cover->setWidth(stageWidth);
        m_cover->setHeight(stageHeight);
    }
    const double width = panelWidth(stageWidth);
    // A panel narrower than its two margins would give a negative width, so the message stops at
    // 0.
    m_messageText->setWidth(std::max(0.0, width - 2 * MARGIN));
    const double messageHeight = m_messageText->height();
    // A message 60 high over a bar 30 high gives 20 + 60 + 20 + 30 + 20 = 150.
    const double height = std::round(MARGIN + messageHeight + MARGIN + m_busyBar->height() + MARGIN);
    const double left = std::round((stageWidth - width) / 2);
    const double top = std::round((stageHeight - height) / 2);
    if (m_panel) {
        m_panel->setPosition(left, top);
        m_panel->setWidth(width);
        m_panel->setHeight(height);
    }
    m_messageBitmap = TextLook::picture(*m_messageText);
    m_messageBitmap->setFilters({TextLook::outline()});
    m_messageBitmap->setPosition(left + MARGIN, top + MARGIN);
    // Taking the bar's own index puts the message right beneath the bar and above the panel.
    addChildAt(m_messageBitmap, getChildIndex(m_busyBar.get()));
    m_busyBar->setPosition(std::round((stageWidth - m_busyBar->width()) / 2), top + MARGIN + messageHeight + MARGIN);
}

void RandomizingScrim::show()
{
    if (!m_built) return;
    // Visible (still transparent) from the call on, so a second click cannot slip through during the delay.
    setVisible(true);
    // This tween changes alpha only, which is why the overlay is made visible separately
    // beforehand.
    Tweener::instance().to(*this, FADE_SECONDS, TweenProperties{.alpha = 1}, ease::linear, SHOW_DELAY_SECONDS);
    m_busyBar->play();
}

void RandomizingScrim::hide()
{
    if (!m_built) return;
    Tweener::instance().to(*this, FADE_SECONDS, TweenProperties{.alphaWithVisibility = 0});
    m_busyBar->stop();
}

}  // namespace qm
