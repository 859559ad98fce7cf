// The character catalogue: parsed to the end over the shipped site data, its records asked for and its
// wardrobe made.
#include "support/FuzzCatalogue.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const FuzzSession session;
    const std::shared_ptr<const pugi::xml_document> characterData = FuzzInput(data, size).xml();
    if (!characterData) return 0;
    FuzzCatalogue::parse(FuzzCatalogue::shipped("site_data.xml"), characterData);
    return 0;
}
