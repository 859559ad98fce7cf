/*
 * Sets up the world shared by character tests: a fake transport, a catalogue parsed from generated
 * XML, and a builder on a stage. Tests build from XML, answer the picture requests this causes,
 * then draw the builder into a bitmap or list the worn slots. The file id ties a request to its
 * picture, since it is both part of the requested address and the key of the picture map. The
 * set-up order matters, because items can be looked up and worn only after the catalogue has been
 * parsed.
 */
#include "CharacterFixture.h"

#include "FixtureCatalogue.h"
#include "character/CharacterWardrobe.h"
#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qm {

namespace {

// Indexed by the slot number given to characterXml, as pairs of category and body part. Slots 7
// and 8 share the category "accessories" and differ only in body part. The order matches the slot
// table in FixtureCatalogue.cpp.
const std::array<std::pair<const char*, const char*>, 9> SLOT_NAMES = {{
    {"bodies", "bodies"},
    {"underwear", "underwear"},
    {"skin", "skin"},
    {"expression", "expression"},
    {"hair", "hair"},
    {"shirts", "shirts"},
    {"pants", "pants"},
    {"accessories", "hats"},
    {"accessories", "hand accessory"},
}};

std::shared_ptr<const pugi::xml_document> parsed(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(document->load_string(text.c_str()));
    return document;
}

// The file id is the name of the picture in its address: BASE_URL + "FS/" + id + "_FS.png".
std::string fileIdOf(const std::string& url)
{
    // For a path ending in "FS/F0HR00L100_FS.png" this gives "F0HR00L100". An address without a
    // slash, or without the suffix after its last slash, gives an empty id.
    const auto slash = url.rfind('/');
    const auto suffix = url.rfind("_FS.png");
    if (slash == std::string::npos || suffix == std::string::npos || suffix < slash) return {};
    return url.substr(slash + 1, suffix - slash - 1);
}

}  // namespace

void CharacterFixture::SetUp()
{
    m_fake = FakeTransport::install();
    m_pictures = FixtureCatalogue::pictures();
    Model::instance().setEnvironment(Model::FLAG_SHIP);
    AssetManager& catalogue = AssetManager::instance();
    catalogue.setEnvironment(Model::FLAG_SHIP);
    catalogue.setBaseUrl(BASE_URL);
    // A constant source makes whatever the catalogue picks at random the same on each run.
    catalogue.setRandomSource([] { return 0.5; });
    catalogue.setSiteDataXML(*parsed(FixtureCatalogue::siteData()));
    // characterData() is virtual and is called here, not in a constructor, so a derived fixture's
    // override takes effect.
    catalogue.setCharacterAssetXML(parsed(characterData()));
    catalogue.configCategoryData();
    // The clock is moved on by as many frames as the catalogue reports parse steps, so that
    // parsing has run before the wardrobe is made from its result.
    Clock::instance().advanceFrames(catalogue.parseStepsTotal());
    CharacterWardrobe::makeAll();
    m_builder = std::make_shared<CharacterBuilder>();
    m_harness.stage().addChild(m_builder);
}

std::string CharacterFixture::characterData() const
{
    return FixtureCatalogue::characterData();
}

void CharacterFixture::deliverPictures()
{
    // requestCount() is read again on each pass, so a request added while an earlier one is
    // answered is reached too. Requests already answered are skipped, which lets a test call this
    // more than once.
    for (std::size_t i = 0; i < m_fake->requestCount(); ++i) {
        FakeRequest& request = m_fake->request(i);
        if (!request.isOpen()) continue;
        const auto picture = m_pictures.find(fileIdOf(request.request().url));
        if (picture == m_pictures.end())
            request.reply(404, "not found");
        else
            request.reply(200, picture->second->encodePng(), "image/png");
    }
    m_harness.advanceFrames(1);
}

void CharacterFixture::buildLoaded(const pugi::xml_node& xml)
{
    m_builder->buildFromXML(xml, true);
    deliverPictures();
    m_builder->buildFromXML(xml, true);
}

void CharacterFixture::buildLoaded(const std::string& xml)
{
    pugi::xml_document document;
    // ASSERT_TRUE returns from this helper alone; the calling test goes on with nothing built.
    ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
    buildLoaded(document);
}

BitmapDataPtr CharacterFixture::compose() const
{
    auto picture = std::make_shared<BitmapData>(FixtureCatalogue::SIZE, FixtureCatalogue::SIZE, true, 0);
    picture->draw(*m_builder);
    return picture;
}

std::uint32_t CharacterFixture::probe(int x, int y) const
{
    return compose()->getPixel32(x, y);
}

// An unknown category, an unknown body part or an index outside the list gives null instead of
// failing, so callers must check the result.
CharacterItemPtr CharacterFixture::item(int bodyType, const std::string& category, const std::string& bodypart,
                                        int index)
{
    const auto& categories = AssetManager::instance().getCharacterItems(bodyType);
    const auto slots = categories.find(category);
    if (slots == categories.end()) return nullptr;
    const auto items = slots->second.find(bodypart);
    if (items == slots->second.end() || index < 0 || index >= static_cast<int>(items->second.size())) return nullptr;
    return items->second[static_cast<std::size_t>(index)];
}

std::string CharacterFixture::characterXml(int bodyType, const std::vector<std::pair<int, int>>& objects,
                                           const std::string& name)
{
    auto document = CharacterXml::makeCharacter(name, bodyType);
    auto character = CharacterXml::characterOf(*document);
    for (const auto& [slot, n] : objects) {
        // at() throws for a slot outside the table; a negative number becomes a huge index and
        // throws as well. The pair {7, 1} looks up index 1 of "hats" under "accessories".
        const auto& [category, bodypart] = SLOT_NAMES.at(static_cast<std::size_t>(slot));
        const auto worn = item(bodyType, category, bodypart, n);
        EXPECT_TRUE(worn) << category << "/" << bodypart << " " << n;
        // The expectation above records the failure without stopping, so this guard keeps a null
        // item from being dereferenced.
        if (!worn) continue;
        auto object = CharacterXml::appendObject(character, worn->objectId(), category, bodypart);
        for (const auto& layer : worn->assets()) {
            auto asset = object.append_child(CharacterXml::ASSET);
            asset.append_attribute("id") = layer->id();
            asset.append_attribute("color") = CharacterXml::colorText(layer->color()).c_str();
        }
    }
    return CharacterXml::text(*document);
}

std::vector<std::string> CharacterFixture::wornSlots() const
{
    std::vector<std::string> slots;
    std::vector<const CharacterItem*> seen;
    for (const auto& layer : m_builder->characterAssets()) {
        const auto owner = layer->item();
        // Items are told apart by address, not by slot name, so two items of one slot are both
        // listed. Layers without an item share the null address and give a single "(none)".
        if (std::find(seen.begin(), seen.end(), owner.get()) != seen.end()) continue;
        seen.push_back(owner.get());
        slots.push_back(owner ? owner->bodypart() : "(none)");
    }
    return slots;
}

}  // namespace qm
