/*
 * Turns a character's XML and a background address into one encoded PNG. The constructor builds
 * items and layers of its own, with the background as the last layer; start() then loads them in
 * sequence, each layer's first report triggering the next load. One frame after the last report,
 * finish() flattens the layers, releases them and calls the handler. `m_next`, `m_reported` and
 * `m_layers` share one index, so the list must not change between start() and finish().
 */
#include "dialogs/WallpaperBuild.h"

#include "character/CharacterXml.h"
#include "dialogs/WallpaperComposite.h"

#include <optional>
#include <utility>

namespace qm {

namespace {

CharacterAssetFields layerFields(const CharacterXmlAsset& asset, const std::string& imageBase)
{
    CharacterAssetFields fields;
    fields.url = imageBase + asset.file + ".png";
    fields.fileBase = asset.file;
    fields.id = asset.id;
    fields.objectId = asset.objectId;
    fields.zIndex = asset.z;
    fields.isTintable = true;
    fields.tintGroup = 0;
    fields.color = asset.color;
    fields.isMask = asset.isMask;
    fields.bpname = asset.name == CharacterXml::UNNAMED_LAYER ? std::string() : asset.name;
    fields.isHolding = asset.isHolding;
    fields.useHolding = asset.useHolding;
    return fields;
}

// Zero counts as no colour, so the accepted range runs from 1 to MAX_COLOR.
bool hasColor(int color) { return color > 0 && color <= CharacterAsset::MAX_COLOR; }

}  // namespace

WallpaperBuild::WallpaperBuild(const pugi::xml_node& character, const std::string& imageBase,
                               const std::string& backgroundUrl, const std::string& backgroundFile,
                               WallpaperMeasures measures)
    : m_measures(measures)
{
    addLayers(character, imageBase);
    addBackground(backgroundUrl, backgroundFile);
    m_reported.assign(m_layers.size(), false);
}

WallpaperBuild::~WallpaperBuild() = default;

// Only file ids of the catalogue's form reach an address; the reader drops any other asset.
void WallpaperBuild::addLayers(const pugi::xml_node& character, const std::string& imageBase)
{
    std::optional<int> skinTone;
    CharacterItemPtr body;
    const CharacterXmlAsset* previous = nullptr;
    const auto assets = CharacterXml::readAssets(CharacterXml::characterOf(character));
    for (const CharacterXmlAsset& asset : assets) {
        // Neighbouring assets with the same object and body part become layers of one item. Only
        // the previous asset is compared, so the order matters: two hair assets of object 7
        // followed by a hat of object 9 give two items and three layers.
        const bool sameObject =
            previous && previous->objectId == asset.objectId && previous->bodypart == asset.bodypart;
        // Skin assets supply a colour and no picture. The first one decides, and none of them
        // becomes a layer.
        if (asset.bodypart == CharacterItem::SKIN) {
            if (!sameObject && !skinTone) skinTone = asset.color;
            previous = &asset;
            continue;
        }
        if (!sameObject) {
            m_items.push_back(std::make_shared<CharacterItem>());
            m_items.back()->config("", asset.bodypart, asset.objectId, 0, 0);
            if (asset.bodypart == CharacterItem::BODIES) body = m_items.back();
        }
        m_layers.push_back(m_items.back()->addAsset(layerFields(asset, imageBase)));
        previous = &asset;
    }
    // Applied after the loop because the skin may be listed after the body it colours.
    if (body && skinTone && hasColor(*skinTone))
        for (const auto& layer : body->assets()) layer->colorize(*skinTone);
}

void WallpaperBuild::addBackground(const std::string& url, const std::string& file)
{
    m_items.push_back(std::make_shared<CharacterItem>());
    m_items.back()->config("", "background", -1, 0, 0);
    CharacterAssetFields fields;
    fields.url = url;
    fields.fileBase = file;
    fields.zIndex = BACKGROUND_Z;
    m_background = m_items.back()->addAsset(fields);
    // The background must stay last: finish() separates it from the worn layers by position.
    m_layers.push_back(m_background);
}

void WallpaperBuild::start(DoneHandler onDone)
{
    m_onDone = std::move(onDone);
    m_next = 0;
    loadNext();
}

void WallpaperBuild::loadNext()
{
    if (m_next >= m_layers.size()) {
        // The composite drops the layers, so it waits until the last report has been delivered.
        m_finishCall = Clock::instance().nextFrame(*this, [this] { finish(); });
        return;
    }
    // The listener needs its own copy of the index, since `m_next` has moved on by the time a late
    // report arrives.
    const std::size_t index = m_next;
    const auto& layer = m_layers[index];
    // Attached before loading starts, so that even an immediate report is heard.
    layer->addEventListener(CharacterAsset::LOAD_COMPLETE, *this, "report", [this, index](Event&) {
        layerReported(index);
    });
    // Full-size layers and backgrounds have no bundle entry, so even the device loads them from their address.
    layer->loadFromWeb();
}

void WallpaperBuild::layerReported(std::size_t index)
{
    // Without this check, a second report from layer 0 would raise `m_next` to 2 and start layer 2
    // while layer 1 was still loading.
    if (m_reported[index]) return;
    m_reported[index] = true;
    ++m_next;
    loadNext();
}

void WallpaperBuild::finish()
{
    // Everything but the background. The list holds at least that one layer, so end() - 1 is
    // valid.
    std::vector<CharacterAssetPtr> wearing(m_layers.begin(), m_layers.end() - 1);
    WallpaperComposite composite(std::move(wearing), m_background, m_measures);
    Result result;
    // With no flattened picture the handler still runs, with a null `png` and an empty `dim`. A
    // background of 1920 by 1080 gives "1920x1080".
    if (const auto flat = composite.flatten()) {
        result.png = std::make_shared<const std::vector<std::uint8_t>>(flat->encodePng());
        result.dim = std::to_string(flat->width()) + "x" + std::to_string(flat->height());
    }
    // Nothing of the build outlives its answer: the layers, their requests and retries go now.
    m_layers.clear();
    m_background.reset();
    m_items.clear();
    // The handler is moved into a local first, so it cannot run twice, and no member is touched
    // after the call.
    if (auto done = std::exchange(m_onDone, {})) done(result);
}

}  // namespace qm
