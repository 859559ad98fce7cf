// Character XML: read as a saved avatar is read (body type, layers, colours), written back and read again.
#include "character/CharacterXml.h"
#include "support/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const CharacterXml::Document document = CharacterXml::parse(FuzzInput(data, size).text());
    if (!document) return 0;
    const pugi::xml_node character = CharacterXml::characterOf(*document);
    CharacterXml::readBodyType(character);
    CharacterXml::readAssets(character);
    for (const pugi::xml_node& object : character.children(CharacterXml::OBJECT)) {
        for (const pugi::xml_node& asset : object.children(CharacterXml::ASSET))
            CharacterXml::colorText(CharacterXml::readColor(asset.attribute("color").value()));
    }
    CharacterXml::saveName(character.attribute("name").value());
    const std::string written = CharacterXml::text(character);
    const CharacterXml::Document again = CharacterXml::parse(written);
    // What the writer wrote must read back.
    if (!again) __builtin_trap();
    CharacterXml::readAssets(CharacterXml::characterOf(*again));
    return 0;
}
