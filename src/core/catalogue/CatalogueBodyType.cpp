/*
 * Answers a missing part and an empty one alike with null, so a returned list has a front().
 */
#include "core/catalogue/CatalogueBodyType.h"

namespace qm {

const std::vector<CatalogueObject>* CatalogueBodyType::part(std::string_view name) const
{
    const auto found = parts.find(name);
    return found == parts.end() || found->second.empty() ? nullptr : &found->second;
}

}  // namespace qm
