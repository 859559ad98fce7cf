#include "core/startup/LoadingScreen.h"

#include "core/util/PixelRound.h"
#include "platform/display/Bitmap.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"

#include <algorithm>

namespace qm {

LoadingScreen::LoadingScreen(int stageWidth, int stageHeight) : m_clip(ArtLibrary::instance().create(SYMBOL))
{
    if (m_clip) layOut(stageWidth, stageHeight);
}

void LoadingScreen::layOut(int stageWidth, int stageHeight)
{
    m_clip->setPosition(roundHalfUp(stageWidth / 2.0 - m_clip->width() / 2), 0);
    // The title sits a quarter of its height above the centre; the notice ends at 13/16 of the height.
    if (const DisplayObjectPtr title = m_clip->getChildByName(TITLE_IMAGE)) {
        const double h = title->height();
        title->setY(roundHalfUp(stageHeight / 2.0 - h / 2 - h / 4));
    }
    if (const DisplayObjectPtr notice = m_clip->getChildByName(PLEASE_WAIT))
        notice->setY(roundHalfUp(stageHeight * 0.8125 - notice->height()));
}

void LoadingScreen::showSponsor(const std::string& address)
{
    if (!m_clip) return;
    UrlLoader::loadPicture(*this, UrlRequest::get(address), [clip = m_clip](const BitmapDataPtr& picture) {
        const auto sponsor = std::make_shared<Bitmap>(picture);
        // Meets the stage's left edge wherever the clip stands.
        sponsor->setPosition(-clip->x(), 0);
        clip->addChildAt(sponsor, std::min(SPONSOR_INDEX, clip->numChildren()));
    });
}

}  // namespace qm
