#pragma once

#include "core/startup/ConfigReader.h"
#include "dialogs/BGImage.h"
#include "dialogs/WallpaperBuild.h"
#include "dialogs/Zoomer.h"
#include "picker/Carousel.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "widgets/BasicBtn.h"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class Event;
class KeyboardEvent;
class SaveShareEvent;

// The share-picture and wallpaper compositor: the user drags and zooms a copy of the avatar over a background
// chosen in a carousel, then takes the square e-mail or Facebook picture from it, or builds a full-size
// wallpaper from where the copy stands.
class BackgroundScrim : public ArtSymbol {
public:
    static inline const std::string SECTION = "backgroundScrim";
    static inline const std::string FACEBOOK = "facebook";
    static inline const std::string EMAIL = "email";
    static inline const std::string WALLPAPER = "wallpaper";
    static constexpr double WINDOW_TOP = 154;
    static constexpr double WINDOW_HEIGHT = 290;
    static constexpr double SHARE_WIDTH = 290;
    static constexpr double WALLPAPER_WIDTH = 390;
    static constexpr double CENTRE_X = 495;
    static constexpr double FRAME_BORDER = 2;
    static constexpr double MIN_ZOOM = 0.01;
    static constexpr int THUMB_SIZE = 50;

    BackgroundScrim();
    ~BackgroundScrim() override;

    bool isOpen() const { return m_open; }
    const std::string& mode() const { return m_mode; }
    const std::shared_ptr<Sprite>& bgHolder() const { return m_bgHolder; }
    const std::shared_ptr<Sprite>& charBitmap() const { return m_charBitmap; }
    const ZoomerPtr& zoomer() const { return m_zoomer; }
    const CarouselPtr& carousel() const { return m_carousel; }
    const std::shared_ptr<Shape>& frame() const { return m_frame; }
    const BasicBtnPtr& closeBtn() const { return m_closeBtn; }
    // By background index; a background that has not arrived (or failed) has none.
    BGImagePtr background(int index) const;
    // The buttons of a mode, made when the mode first opens.
    std::vector<BasicBtnPtr> buttons(const std::string& mode) const;
    double windowWidth() const { return m_windowWidth; }
    // The opaque picture of the window (the zoom bar left out).
    BitmapDataPtr sharePicture();
    // Builds the wallpaper at picture size k, as wallpaper button k does.
    void buildWallpaper(int size);

private:
    void onAdded(Event& event);
    void build();
    void buildBackdrop();
    void buildZoomer();
    void buildCarousel();
    void buildArrows();
    void buildCloseButton();
    BasicBtnPtr modeButton(const pugi::xml_node& element);
    void open(SaveShareEvent& event);
    void close(SaveShareEvent& event);
    void fillCarousel();
    void layOutWindow();
    void showButtons();
    std::vector<BasicBtnPtr> makeButtons(const std::string& mode);
    void takeAvatarCopy();
    void startCopyDrag();
    void onKeyUp(KeyboardEvent& event);
    void showSelected();
    void loadNextBackground();
    void backgroundArrived(int index, const BitmapDataPtr& picture);
    void answerSnapshot(const std::string& request, const std::string& reply);
    void arm(const std::string& request, const std::string& reply);
    std::string backgroundUrl(int index, int size) const;
    std::string backgroundFile(int index) const;
    WallpaperMeasures measures() const;
    void wallpaperDone(const WallpaperBuild::Result& result);
    void send(Event& event);

    ConfigReader m_config;
    bool m_built = false;
    bool m_open = false;
    bool m_firstOpened = false;
    std::string m_mode;
    double m_windowWidth = SHARE_WIDTH;
    std::shared_ptr<Sprite> m_bgHolder;
    std::shared_ptr<Shape> m_frame;
    std::shared_ptr<Sprite> m_charBitmap;
    ZoomerPtr m_zoomer;
    CarouselPtr m_carousel;
    BasicBtnPtr m_closeBtn;
    std::map<std::string, std::vector<BasicBtnPtr>> m_modeButtons;
    std::map<int, BGImagePtr> m_backgrounds;
    int m_backgroundCount = 0;
    int m_nextBackground = 0;
    std::unique_ptr<WallpaperBuild> m_wallpaper;
};

using BackgroundScrimPtr = std::shared_ptr<BackgroundScrim>;

}  // namespace qm
