// The site data: the picker's categories as the model and the catalogue read them, then the shipped catalogue
// parsed over them.
#include "core/model/Model.h"
#include "support/FuzzCatalogue.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"

namespace {

constexpr int CATEGORY_IDS = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const FuzzSession session;
    const std::shared_ptr<const pugi::xml_document> siteData = FuzzInput(data, size).xml();
    if (!siteData) return 0;
    FuzzCatalogue::parse(siteData, FuzzCatalogue::shipped("character_data.xml"));
    const Model& model = Model::instance();
    for (int id = -1; id < CATEGORY_IDS; ++id) {
        model.getCategoryTitle(id);
        model.getNPCategoryTitle(id);
        model.getGridMode(id);
        model.getModeTogglable(id);
    }
    model.getCharacterDataPath();
    return 0;
}
