#pragma once

#include "character/CharacterAssetFields.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CharacterItem;

// One picture layer of a wearable item, shared by every avatar that wears the item: loads its picture (by
// address on the web, from the device bundles on "mobileApp"), takes a flat tint or a skin colorize, answers
// hit tests by alpha, glows when highlighted and makes downscaled display copies of its picture.
class CharacterAsset : public Sprite {
public:
    static inline const std::string LOAD_COMPLETE = "loadComplete";
    // Web attempts per series; the next load after a failed series starts a fresh one.
    static constexpr int MAX_LOAD_ATTEMPTS = 4;
    static constexpr double IDEAL_RESIZE_PERCENT = 0.5;
    // A pixel hits only when its alpha is above this.
    static constexpr int HIT_ALPHA_THRESHOLD = 240;
    static constexpr int HIGHLIGHT_COLOR = 0xFFCC00;
    static constexpr int MAX_COLOR = 0xFFFFFF;
    static constexpr int NO_COLOR = -1;

    CharacterAsset(CharacterAssetFields fields, const std::shared_ptr<CharacterItem>& item);
    ~CharacterAsset() override;

    const std::string& url() const { return m_fields.url; }
    const std::string& fileBase() const { return m_fields.fileBase; }
    int id() const { return m_fields.id; }
    int objectId() const { return m_fields.objectId; }
    double zIndex() const { return m_fields.zIndex; }
    bool isTintable() const { return m_fields.isTintable; }
    const std::optional<int>& tintGroup() const { return m_fields.tintGroup; }
    bool sharesTintGroup(const std::optional<int>& group) const;
    int color() const { return m_fields.color; }
    bool isMask() const { return m_fields.isMask; }
    const std::string& bpname() const { return m_fields.bpname; }
    bool isHolding() const { return m_fields.isHolding; }
    bool useHolding() const { return m_fields.useHolding; }
    std::shared_ptr<CharacterItem> item() const { return m_item.lock(); }
    // The item without taking a share of it, for a check that keeps nothing; null once the item is gone.
    const CharacterItem* owner() const { return m_item.expired() ? nullptr : m_owner; }

    // The picture, none until loaded (or when the device bundles lack it).
    const std::shared_ptr<Bitmap>& img() const { return m_img; }
    const std::shared_ptr<Bitmap>& displayImg() const { return m_displayImg; }
    bool loaded() const { return m_loaded; }
    bool isLoading() const { return m_inFlight; }
    int loadAttempts() const { return m_loadAttempts; }

    // Sends LOAD_COMPLETE whenever the setup has run or a web attempt has failed.
    void load();
    // The same from the layer's address in every environment, for pictures the device bundles never hold.
    void loadFromWeb();

    // A flat fill of the colour that keeps the picture's alpha; 0 changes nothing, -1 (or any value outside
    // 0..0xFFFFFF) uncolours.
    void changeColor(int color);
    // The skin tone of body layers: a colorize towards the colour with a stronger contrast.
    void colorize(int color);
    // Takes the flat tint off the picture; without a picture the colour is kept for its arrival.
    void unColorize();
    void groupColor(int color);
    void groupUnColor();

    // In this layer's coordinates; true without a picture.
    bool isTransparent(double x, double y) const;

    void highlight();
    void unHighlight();

    // The display copy becomes the picture resized to fit the size.
    void imgDimensions(int width, int height);
    bool useDisplayImg() const { return m_useDisplayImg; }
    void setUseDisplayImg(bool value);

    // One step of a resize: the picture of this size with the previous one (the source first) drawn at the scale.
    struct ResizeStep {
        int width;
        int height;
        double scaleX;
        double scaleY;
    };

    // Every step smooths; a reduction below half size ends in halving steps, for its quality. The source is kept.
    static BitmapDataPtr resizeImage(const BitmapData& source, int width, int height, bool keepAspect = true);
    // A target below one pixel counts as one, so the halving always ends.
    static std::vector<ResizeStep> resizeSteps(int sourceWidth, int sourceHeight, int width, int height,
                                               bool keepAspect = true);

private:
    bool isSkinLayer() const;
    bool isBodyLayer() const;
    bool hasPicture() const { return m_img && m_img->bitmapData(); }
    static int normalized(int color);
    void loadFromBundles();
    void startAttempt();
    void attemptSucceeded(const BitmapDataPtr& picture);
    void attemptFailed();
    void setup();
    void reapplyColor();
    void applyTint(int color);
    void applyColorize(int color);
    void applyColorMatrix(const ColorMatrixFilter::Values& rgbMatrix);
    void setColorMatrix(const ColorMatrixFilter::Values& matrix);
    bool showsColorMatrix(const ColorMatrixFilter::Values& matrix) const;
    void setGlow(double alpha);
    void showPicture();
    void sendLoadComplete();

    CharacterAssetFields m_fields;
    std::weak_ptr<CharacterItem> m_item;
    const CharacterItem* m_owner;
    std::shared_ptr<Bitmap> m_img;
    std::shared_ptr<Bitmap> m_displayImg;
    BitmapDataPtr m_placeholder;
    bool m_loaded = false;
    int m_loadAttempts = 0;
    bool m_inFlight = false;
    bool m_useDisplayImg = false;
};

using CharacterAssetPtr = std::shared_ptr<CharacterAsset>;

}  // namespace qm
