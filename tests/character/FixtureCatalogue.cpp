/*
 * Generates a small catalogue for tests from one table of slots, objects and layers.
 * characterData() turns the table into XML and pictures() turns it into bitmaps, and both walk it
 * with the same body type, object and layer indices. They meet in fileId(), which names a layer's
 * file in the XML and keys its bitmap in the map. siteData() is fixed text that lists the picker
 * categories apart from the table, so a slot added to the table may need an entry there as well.
 */
#include "FixtureCatalogue.h"

#include <cstdio>
#include <vector>

namespace qm {

namespace {

constexpr std::uint32_t GREY = 0x808080;
constexpr std::uint32_t BLACK = 0x000000;

// One layer: the fields from name to hh are written into the XML, while the rectangle and pixel
// describe its bitmap. The pixel is RGB without alpha, which pictures() adds.
struct LayerSpec {
    const char* name;
    int z;
    bool tintable;
    std::uint32_t color;  // 0: none
    bool mask;
    const char* hh;
    int x, y, width, height;
    std::uint32_t pixel;
};

struct ObjectSpec {
    const char* name;
    std::vector<LayerSpec> layers;
};

// The code is the slot's part of the file id, so it must differ from slot to slot or pictures
// would overwrite one another in the map.
struct SlotSpec {
    const char* name;
    const char* code;
    std::vector<ObjectSpec> objects;
};

using W = FixtureCatalogue;

// Positions in this table carry meaning: a slot's index goes into its object ids, and an object's
// and a layer's index go into the file id. Moving an entry therefore changes ids, and the slot
// order must stay in step with SLOT_NAMES in CharacterFixture.cpp. The static table is built on
// the first call, and the returned reference stays valid afterwards.
const std::vector<SlotSpec>& slots()
{
    static const std::vector<SlotSpec> table = {
        {"bodies", "BD", {{"body", {{"LEGS", 10, true, 0, false, "", 4, 16, 12, 4, W::WHITE},
                                    {"TORSO", 20, true, 0, false, "0", 4, 8, 12, 8, W::WHITE},
                                    {"HOLDINGHANDS", 21, true, 0, false, "1", 16, 12, 4, 4, W::WHITE},
                                    {"HEAD", 44, true, 0, false, "", 6, 2, 8, 6, W::WHITE},
                                    {"HANDS", 46, true, 0, false, "0", 0, 12, 4, 4, W::WHITE}}}}},
        {"underwear", "UW", {{"briefs", {{"", 14, false, 0, false, "", 6, 16, 8, 2, W::BRIEFS}}}}},
        {"skin", "SK", {{"peach", {{"", 1, true, W::PEACH, false, "", 0, 0, 1, 1, W::WHITE}}},
                        {"cocoa", {{"", 1, true, W::COCOA, false, "", 0, 0, 1, 1, W::WHITE}}}}},
        {"expression", "EX", {{"smile", {{"", 52, false, 0, false, "", 8, 5, 4, 1, BLACK}}},
                              {"frown", {{"", 52, false, 0, false, "", 8, 6, 4, 1, BLACK}}}}},
        {"hair", "HR", {{"short", {{"", 8, true, W::SHORT_HAIR, false, "", 5, 0, 10, 8, GREY},
                                   {"", 56, true, W::SHORT_HAIR, false, "", 5, 0, 10, 2, GREY}}},
                        {"long", {{"", 56, true, W::LONG_HAIR, false, "", 3, 0, 14, 12, GREY}}}}},
        {"shirts", "SH", {{"tee", {{"", 30, true, W::TEE, false, "", 2, 8, 16, 6, GREY},
                                   {"", 32, false, 0, true, "", 2, 8, 8, 6, BLACK}}},
                          {"vest", {{"", 30, true, W::VEST, false, "", 4, 8, 12, 6, GREY}}}}},
        {"pants", "PA", {{"jeans", {{"", 24, true, W::JEANS, false, "", 4, 14, 12, 6, GREY}}}}},
        {"hats", "HT", {{"cap", {{"", 66, true, W::CAP, false, "", 4, 2, 12, 2, GREY},
                                 {"", 66, false, 0, true, "", 0, 4, 20, 16, BLACK}}},
                        {"beanie", {{"", 66, true, W::BEANIE, false, "", 4, 0, 12, 3, GREY}}}}},
        {"hand accessory", "HA", {{"balloon", {{"", 70, false, 0, false, "1", 16, 6, 4, 4, W::BALLOON}}},
                                  {"badge", {{"", 70, false, 0, false, "0", 10, 10, 2, 2, W::BADGE}}}}},
    };
    return table;
}

// Body type 0, hair, object 0, layer 1 gives "F0HR00L100". The result has ten characters, the
// length a file id must have, as long as body type and layer are single digits, the object number
// is below 100 and the code has two letters.
std::string fileId(int bodyType, const SlotSpec& slot, int n, int layer)
{
    char text[48];
    std::snprintf(text, sizeof text, "F%d%s%02dL%d00", bodyType, slot.code, n, layer);
    return text;
}

std::string hexColor(std::uint32_t color)
{
    // Zero stands for no colour and gives an empty attribute, so a black default colour cannot be
    // expressed in the table. Other values are padded to six digits.
    if (color == 0) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%06x", color);
    return text;
}

// Names and hh are joined in without escaping, so the table must not use quotes or markup
// characters in them.
std::string assetElement(int bodyType, const SlotSpec& slot, int n, int objectId, int index, const LayerSpec& layer)
{
    return "<asset id=\"" + std::to_string(W::assetId(objectId, index)) + "\" file=\"" +
           fileId(bodyType, slot, n, index) + "\" z=\"" + std::to_string(layer.z) + "\" name=\"" + layer.name +
           "\" color=\"" + hexColor(layer.color) + "\" tintable=\"" + (layer.tintable ? "1" : "0") +
           "\" tg=\"0\" mask=\"" + (layer.mask ? "1" : "0") + "\" hh=\"" + layer.hh + "\"/>";
}

}  // namespace

// Underwear is in the character data but has no picker category here. Hats and hand accessories
// share the category "accessories", so looking them up takes both the category and the body part.
std::string FixtureCatalogue::siteData()
{
    return R"(<siteData><picker>
  <category id="0" type="bodies"><bodyPart name="bodies"/></category>
  <category id="1" type="skin"><bodyPart name="skin"/></category>
  <category id="2" type="expression"><bodyPart name="expression"/></category>
  <category id="3" type="hair"><bodyPart name="hair"/></category>
  <category id="4" type="shirts"><bodyPart name="shirts"/></category>
  <category id="5" type="pants"><bodyPart name="pants"/></category>
  <category id="6" type="accessories"><bodyPart name="hats"/><bodyPart name="hand accessory"/></category>
  <nonPickerCategory id="7" type="saveShare"/>
</picker></siteData>)";
}

// Repeats the whole table for each body type. Object ids are computed from the body type, the slot
// index and the object index, and asset ids from the object id and the layer index.
std::string FixtureCatalogue::characterData()
{
    std::string text = "<quillmoor>";
    for (int bodyType = 0; bodyType < BODY_TYPES; ++bodyType) {
        text += "<bodyType name=\"TYPE" + std::to_string(bodyType) + "\" id=\"" + std::to_string(900 + bodyType) +
                "\" pos=\"" + std::to_string(bodyType) + "\" locked=\"0\">";
        for (std::size_t s = 0; s < slots().size(); ++s) {
            const SlotSpec& slot = slots()[s];
            text += std::string("<bodyPart name=\"") + slot.name + "\">";
            for (std::size_t n = 0; n < slot.objects.size(); ++n) {
                const ObjectSpec& object = slot.objects[n];
                const int id = objectId(bodyType, static_cast<int>(s), static_cast<int>(n));
                text += "<object name=\"" + std::string(object.name) + "\" id=\"" + std::to_string(id) +
                        "\" thumb=\"T" + std::to_string(id) + "THUMB\" locked=\"0\">";
                for (std::size_t l = 0; l < object.layers.size(); ++l)
                    text += assetElement(bodyType, slot, static_cast<int>(n), id, static_cast<int>(l),
                                         object.layers[l]);
                text += "</object>";
            }
            text += "</bodyPart>";
        }
        text += "</bodyType>";
    }
    return text + "<backgrounds/></quillmoor>";
}

std::map<std::string, BitmapDataPtr> FixtureCatalogue::pictures()
{
    std::map<std::string, BitmapDataPtr> pictures;
    for (int bodyType = 0; bodyType < BODY_TYPES; ++bodyType) {
        for (const SlotSpec& slot : slots()) {
            for (std::size_t n = 0; n < slot.objects.size(); ++n) {
                const auto& layers = slot.objects[n].layers;
                for (std::size_t l = 0; l < layers.size(); ++l) {
                    const LayerSpec& layer = layers[l];
                    // Each layer gets a bitmap of the full size, transparent apart from its
                    // rectangle, so layers line up without offsets. HEAD with 6, 2, 8, 6 covers x
                    // from 6 to 13 and y from 2 to 7. Without the added 0xFF alpha the rectangle
                    // would be fully transparent too.
                    auto picture = std::make_shared<BitmapData>(SIZE, SIZE, true, 0);
                    picture->fillRect({static_cast<double>(layer.x), static_cast<double>(layer.y),
                                       static_cast<double>(layer.width), static_cast<double>(layer.height)},
                                      0xFF000000 | layer.pixel);
                    // The arguments must match those used in assetElement(), or a requested file
                    // would have no picture and be answered with 404.
                    pictures[fileId(bodyType, slot, static_cast<int>(n), static_cast<int>(l))] = picture;
                }
            }
        }
    }
    return pictures;
}

}  // namespace qm
