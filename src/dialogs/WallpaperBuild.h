#pragma once

#include "character/CharacterAsset.h"
#include "character/CharacterItem.h"
#include "dialogs/WallpaperMeasures.h"
#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// One full-size wallpaper: the full-size picture of every layer the character wears and the background,
// loaded strictly one after another, then flattened and encoded. Each layer moves the chain on once, however
// often it reports. Destroying the build stops it: its requests go with its layers and nothing is announced.
class WallpaperBuild : public ListenerOwner {
public:
    static constexpr double BACKGROUND_Z = -5000;

    struct Result {
        std::shared_ptr<const std::vector<std::uint8_t>> png;  // none when there was no background to build on
        std::string dim;                                      // width "x" height
    };
    using DoneHandler = std::function<void(const Result& result)>;

    // `imageBase` is the base the layer file ids are appended to.
    WallpaperBuild(const pugi::xml_node& character, const std::string& imageBase, const std::string& backgroundUrl,
                   const std::string& backgroundFile, WallpaperMeasures measures);
    ~WallpaperBuild() override;

    // The handler runs once, on a later tick, when the last layer has reported.
    void start(DoneHandler onDone);

    const std::vector<CharacterAssetPtr>& layers() const { return m_layers; }

private:
    void addLayers(const pugi::xml_node& character, const std::string& imageBase);
    void addBackground(const std::string& url, const std::string& file);
    void loadNext();
    void layerReported(std::size_t index);
    void finish();

    WallpaperMeasures m_measures;
    std::vector<CharacterItemPtr> m_items;
    std::vector<CharacterAssetPtr> m_layers;
    CharacterAssetPtr m_background;
    std::vector<bool> m_reported;
    std::size_t m_next = 0;
    DoneHandler m_onDone;
    ScheduledCall m_finishCall;
};

}  // namespace qm
