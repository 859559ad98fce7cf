#pragma once

#include "core/catalogue/AssetManager.h"
#include "core/catalogue/AssetManagerDocument.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CarouselItem;
class CharacterItem;

void PrintTo(const AssetRecord& record, std::ostream* out);
void PrintTo(const ThumbRecord& record, std::ostream* out);

// Stands in for the main module: keeps every progress report and when the parse said it was done.
class ProgressLog : public AssetManagerDocument {
public:
    void updateProgress(double fraction) override { progress.push_back(fraction); }
    void assetsParsed() override;

    std::vector<double> progress;
    int parsedCount = 0;
    std::uint64_t parsedAtFrame = 0;
};

// A small catalogue: two body types and three categories ("bodies", "clothes" over the body parts "hats",
// "pants" and the absent "gloves", and the non-picker "saveShare"), so one parse takes 12 steps.
class CatalogueFixture : public ::testing::Test {
public:
    static const char* const SITE_DATA;
    static const char* const CHARACTER_DATA;
    static const char* const APP_CONFIG;
    static constexpr const char* BASE_URL = "https://pictures.example/";

protected:
    void SetUp() override;

    static std::shared_ptr<const pugi::xml_document> parseXml(std::string_view text);
    AssetManager& catalogue() const { return AssetManager::instance(); }

    // Hands the catalogue everything start-up would, with the z fractions 0.25 each.
    void load(const char* characterData = CHARACTER_DATA, const char* siteData = SITE_DATA,
              const std::string& environment = "flagShip");
    // The whole parse: its first step and a frame for each further step.
    void parseAll();

    std::shared_ptr<ProgressLog> m_document = std::make_shared<ProgressLog>();
};

// Items and tiles stand in only by identity: the registry never looks inside them.
std::shared_ptr<CharacterItem> fakeItem();
std::shared_ptr<CarouselItem> fakeTile();

}  // namespace qm
