/*
 * Brings in one layer's picture, from the bundles or the web, and manages its colour, glow, hit
 * test and resized copy. Both sources end in setup() once there is a picture; it resets the layer,
 * puts the remembered colour back and then sends LOAD_COMPLETE. The colour lives in
 * m_fields.color, so one given to a tintable layer before its picture comes is applied on arrival.
 * The loaded picture and its display copy are given the same tint and filter, and showPicture()
 * makes one of them the child.
 */
#include "character/CharacterAsset.h"

#include "character/CharacterItem.h"
#include "core/catalogue/AssetManager.h"
#include "core/device/LocalLoader.h"
#include "core/model/Model.h"
#include "platform/display/GlowFilter.h"
#include "platform/net/UrlLoader.h"
#include "platform/tween/ColorAdjustment.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr const char* BUNDLE_PREFIX = "ASSET_";
constexpr double SKIN_CONTRAST = 1.3;
constexpr double GLOW_BLUR = 3;
constexpr double GLOW_STRENGTH = 50;

// Faint edge pixels vanish and the rest grow firmer: alpha a becomes 1.5 a - 40.
ColorMatrixFilter::Values alphaFirming()
{
    // Slots 18 and 19 are the alpha row's own factor and its offset: alpha 20 comes out at -10,
    // below zero, and alpha 200 at 260, past full.
    ColorMatrixFilter::Values m = ColorMatrixFilter::identity();
    m[18] = 1.5;
    m[19] = -40;
    return m;
}

BitmapDataPtr transparentPicture(int width, int height)
{
    return std::make_shared<BitmapData>(std::max(1, width), std::max(1, height), true, 0);
}

int truncated(double value)
{
    // Drops the fraction but keeps at least one pixel: 3.9 gives 3 and 0.4 gives 1.
    return std::max(1, static_cast<int>(value));
}

}  // namespace

// m_owner is a plain pointer beside the weak m_item, so owner() can answer without a lock; it is
// handed out only while m_item has not expired. The one-pixel placeholder gives the display copy a
// bitmap until imgDimensions() makes a real one.
CharacterAsset::CharacterAsset(CharacterAssetFields fields, const std::shared_ptr<CharacterItem>& item)
    : m_fields(std::move(fields)), m_item(item), m_owner(item.get()),
      m_displayImg(std::make_shared<Bitmap>()),
      m_placeholder(std::make_shared<BitmapData>(1, 1, false, 0xFF000000))
{
    m_displayImg->setBitmapData(m_placeholder);
    if (m_fields.isMask) setVisible(false);
}

CharacterAsset::~CharacterAsset() = default;

bool CharacterAsset::sharesTintGroup(const std::optional<int>& group) const
{
    // Both groups must be present: two empty optionals would compare equal, yet layers without a
    // group share none.
    return group && m_fields.tintGroup && *group == *m_fields.tintGroup;
}

bool CharacterAsset::isSkinLayer() const
{
    const CharacterItem* item = owner();
    return item && item->isSkin();
}

bool CharacterAsset::isBodyLayer() const
{
    const CharacterItem* item = owner();
    return item && item->bodypart() == CharacterItem::BODIES;
}

int CharacterAsset::normalized(int color)
{
    // 0 passes through unchanged; 0x1000000, one past the range, becomes -1.
    return color < 0 || color > MAX_COLOR ? NO_COLOR : color;
}

// Loading

void CharacterAsset::load()
{
    if (Model::instance().environment() == Model::MOBILE_APP)
        loadFromBundles();
    else
        loadFromWeb();
}

void CharacterAsset::loadFromBundles()
{
    // While the picture is lacking, each load asks the bundles again. m_loaded tells that the
    // lookup has run, not that it found a picture.
    if (!hasPicture()) {
        const auto& bundles = AssetManager::instance().localLoader();
        m_img = bundles ? bundles->fetchAsset(BUNDLE_PREFIX + m_fields.fileBase) : nullptr;
        m_loaded = true;
    }
    // A picture the bundles lack leaves the layer empty; whoever waits for it must still hear the end.
    if (hasPicture())
        setup();
    else
        sendLoadComplete();
}

void CharacterAsset::loadFromWeb()
{
    // A picture already here is set up again, which also sends LOAD_COMPLETE, so a caller waiting
    // on a loaded layer still hears the end.
    if (hasPicture()) {
        setup();
        return;
    }
    // One transfer at a time: a second call starts nothing, and its caller hears the end of the
    // running attempt.
    if (m_inFlight) return;
    if (m_fields.url.empty()) {
        // Nothing will ever arrive; report at once so that no wait is held up.
        sendLoadComplete();
        return;
    }
    // The count rises before the test, so attempts 1 to 4 start. When the fourth fails, load()
    // raises the count to 5, nothing starts, and the count returns to 0 for the next series.
    if (!m_loaded && ++m_loadAttempts <= MAX_LOAD_ATTEMPTS)
        startAttempt();
    else if (!m_loaded && m_loadAttempts > MAX_LOAD_ATTEMPTS)
        m_loadAttempts = 0;
}

void CharacterAsset::startAttempt()
{
    m_inFlight = true;
    UrlLoader::loadPicture(
        *this, UrlRequest::get(m_fields.url), [this](const BitmapDataPtr& picture) { attemptSucceeded(picture); },
        [this](const LoadError&) { attemptFailed(); });
}

void CharacterAsset::attemptSucceeded(const BitmapDataPtr& picture)
{
    m_inFlight = false;
    m_loaded = true;
    m_img = std::make_shared<Bitmap>(picture);
    setup();
}

// A reply that is no picture fails like a lost transfer: the next attempt starts, and the report follows.
void CharacterAsset::attemptFailed()
{
    // The flag must drop before load(), which would otherwise return at the in-flight check and
    // end the series. LOAD_COMPLETE follows each failed attempt, so a listener can hear it while
    // the next one is running.
    m_inFlight = false;
    m_loaded = false;
    load();
    sendLoadComplete();
}

void CharacterAsset::setup()
{
    // Needs m_img. The identity matrix goes on before reapplyColor(), because colorizing a body
    // layer replaces that matrix; in the other order the skin tone would be lost. The event goes
    // last, so listeners find the layer finished.
    m_displayImg->setBitmapData(m_placeholder);
    m_img->setPosition(0, 0);
    m_img->setScale(1);
    m_img->setSmoothing(Model::instance().environment() == Model::FLAG_SHIP);
    applyColorMatrix(ColorMatrixFilter::identity());
    setVisible(true);
    m_useDisplayImg = false;
    showPicture();
    // A skin item's own layers stay hidden: the builder carries the skin's colour over to the
    // body's layers.
    if (isSkinLayer()) {
        setVisible(false);
        setAlpha(0);
    }
    reapplyColor();
    sendLoadComplete();
}

void CharacterAsset::sendLoadComplete()
{
    Event complete(LOAD_COMPLETE);
    dispatchEvent(complete);
}

// Showing the picture already shown alone changes nothing, and a rebuild does it for every layer.
void CharacterAsset::showPicture()
{
    const auto& shown = m_useDisplayImg ? m_displayImg : m_img;
    if (shown && numChildren() == 1 && getChildIndex(shown.get()) == 0) return;
    removeChildren();
    if (shown) addChild(shown);
}

// Colours

void CharacterAsset::reapplyColor()
{
    if (m_fields.color <= 0) return;
    if (isBodyLayer())
        colorize(m_fields.color);
    else
        changeColor(m_fields.color);
}

void CharacterAsset::changeColor(int color)
{
    // The colour is stored even without a picture, for setup() to apply. A layer that is not
    // tintable ignores real colours, but -1 still reaches unColorize().
    if (color == 0) return;
    color = normalized(color);
    if (m_fields.isTintable) {
        if (color > 0 && hasPicture()) applyTint(color);
        m_fields.color = color;
    }
    if (color == NO_COLOR) unColorize();
}

void CharacterAsset::colorize(int color)
{
    if (color == 0) return;
    color = normalized(color);
    if (m_fields.isTintable) {
        if (color > 0 && hasPicture()) applyColorize(color);
        m_fields.color = color;
    }
    if (color == NO_COLOR) unColorize();
}

void CharacterAsset::unColorize()
{
    if (!hasPicture() || isSkinLayer()) return;
    m_img->setColorTransform({});
    m_fields.color = NO_COLOR;
}

void CharacterAsset::groupColor(int color)
{
    // The locked share keeps the item alive while it passes the colour on.
    const auto owner = item();
    if (color > 0 && owner) owner->groupColor(m_fields.tintGroup, color);
}

void CharacterAsset::groupUnColor()
{
    const auto owner = item();
    if (owner && !owner->isSkin()) owner->groupUnColor(m_fields.tintGroup);
}

void CharacterAsset::applyTint(int color)
{
    const ColorTransform tint = ColorTransform::tint(static_cast<std::uint32_t>(color));
    m_img->setColorTransform(tint);
    m_displayImg->setColorTransform(tint);
}

void CharacterAsset::applyColorize(int color)
{
    m_img->setColorTransform({});
    m_displayImg->setColorTransform({});
    applyColorMatrix(ColorAdjustment{static_cast<std::uint32_t>(color), 1, SKIN_CONTRAST}.matrix());
}

// The colour part only touches red, green and blue and the firming only alpha, so they combine either way.
// A rebuild sets the same matrix again on every layer: that keeps the filter it has.
void CharacterAsset::applyColorMatrix(const ColorMatrixFilter::Values& rgbMatrix)
{
    static const ColorMatrixFilter::Values FIRMING = alphaFirming();
    setColorMatrix(ColorAdjustment::combine(rgbMatrix, FIRMING));
}

void CharacterAsset::setColorMatrix(const ColorMatrixFilter::Values& matrix)
{
    if (showsColorMatrix(matrix)) return;
    const auto filter = std::make_shared<ColorMatrixFilter>(matrix);
    // Both pictures get the same filter object. showsColorMatrix() relies on this, since lists of
    // shared pointers compare equal only when they point to the same objects.
    m_img->setFilters({filter});
    m_displayImg->setFilters({filter});
}

// Both pictures carry one filter, the same, of this matrix.
bool CharacterAsset::showsColorMatrix(const ColorMatrixFilter::Values& matrix) const
{
    const auto& filters = m_img->filters();
    if (filters.size() != 1 || m_displayImg->filters() != filters) return false;
    const auto* current = dynamic_cast<const ColorMatrixFilter*>(filters.front().get());
    return current && current->matrix() == matrix;
}

// Hit tests, highlight

bool CharacterAsset::isTransparent(double x, double y) const
{
    if (!hasPicture()) return true;
    const double sx = m_img->scaleX();
    const double sy = m_img->scaleY();
    if (sx == 0 || sy == 0 || !std::isfinite(x) || !std::isfinite(y)) return true;
    // Undoes the picture's position and scale: at scale 0.5 and position 0, x 10 reads pixel
    // column 20. The top byte is the alpha, so 240 still counts as transparent and 241 hits.
    const std::uint32_t pixel = m_img->bitmapData()->getPixel32((x - m_img->x()) / sx, (y - m_img->y()) / sy);
    return static_cast<int>(pixel >> 24) <= HIT_ALPHA_THRESHOLD;
}

void CharacterAsset::highlight()
{
    setGlow(1);
}

void CharacterAsset::unHighlight()
{
    setGlow(0);
}

void CharacterAsset::setGlow(double alpha)
{
    // The glow sits on the layer, not on the picture, so it leaves the picture's colour matrix
    // alone. Switching it off sets a glow of alpha 0.
    setFilters({std::make_shared<GlowFilter>(HIGHLIGHT_COLOR, alpha, GLOW_BLUR, GLOW_BLUR, GLOW_STRENGTH)});
}

// Display copy

void CharacterAsset::imgDimensions(int width, int height)
{
    if (!hasPicture()) return;
    // Resizes from the loaded picture, not from the last copy, so repeated calls do not add up
    // losses. setup() puts the placeholder back, after which this has to be called again.
    m_displayImg->setBitmapData(resizeImage(*m_img->bitmapData(), width, height));
}

void CharacterAsset::setUseDisplayImg(bool value)
{
    m_useDisplayImg = value;
    showPicture();
    reapplyColor();
}

BitmapDataPtr CharacterAsset::resizeImage(const BitmapData& source, int width, int height, bool keepAspect)
{
    if (source.width() <= 0 || source.height() <= 0) return transparentPicture(1, 1);
    BitmapDataPtr current;
    for (const ResizeStep& step : resizeSteps(source.width(), source.height(), width, height, keepAspect)) {
        auto next = transparentPicture(step.width, step.height);
        next->draw(current ? *current : source, Matrix::scaling(step.scaleX, step.scaleY), true);
        current = std::move(next);
    }
    return current;
}

std::vector<CharacterAsset::ResizeStep> CharacterAsset::resizeSteps(int sourceWidth, int sourceHeight, int width,
                                                                    int height, bool keepAspect)
{
    if (sourceWidth <= 0 || sourceHeight <= 0) return {{1, 1, 1, 1}};
    double sx = static_cast<double>(std::max(1, width)) / sourceWidth;
    double sy = static_cast<double>(std::max(1, height)) / sourceHeight;
    // The smaller factor wins, so the result fits inside the box: 400x200 into 100x100 uses 0.25
    // and gives 100x50.
    if (keepAspect) sx = sy = std::min(sx, sy);
    if (sx >= 1 && sy >= 1)
        return {{static_cast<int>(std::ceil(sourceWidth * sx)), static_cast<int>(std::ceil(sourceHeight * sy)), sx,
                 sy}};

    // A factor of 0.5 or more is one smooth step straight to it; a smaller one is reached by first scaling to a
    // factor between 0.5 and 1 (a power of two times it) and then halving as often as needed.
    double fx = sx;
    double fy = sy;
    while (fx < IDEAL_RESIZE_PERCENT) fx /= IDEAL_RESIZE_PERCENT;
    while (fy < IDEAL_RESIZE_PERCENT) fy /= IDEAL_RESIZE_PERCENT;
    // For 1000 to 200 the factor 0.2 is raised to 0.4 and then 0.8, so the widths run 800, 400,
    // 200. Doubling and halving are exact in binary floating point, so fx lands exactly on sx and
    // the last step is not missed.
    std::vector<ResizeStep> steps = {{truncated(sourceWidth * fx), truncated(sourceHeight * fy), fx, fy}};
    fx *= IDEAL_RESIZE_PERCENT;
    fy *= IDEAL_RESIZE_PERCENT;
    while (fx >= sx || fy >= sy) {
        // An axis that has reached its factor stays at scale 1 while the other goes on: with 0.75
        // and 0.25, the first step scales by 0.75 and 0.5, the second by 1 and 0.5.
        const double stepX = fx >= sx ? IDEAL_RESIZE_PERCENT : 1;
        const double stepY = fy >= sy ? IDEAL_RESIZE_PERCENT : 1;
        const ResizeStep& last = steps.back();
        steps.push_back({truncated(last.width * stepX), truncated(last.height * stepY), stepX, stepY});
        fx *= IDEAL_RESIZE_PERCENT;
        fy *= IDEAL_RESIZE_PERCENT;
    }
    return steps;
}

}  // namespace qm
