#include "core/gallery/SavedList.h"

#include <sstream>

namespace qm {

SavedList::Document SavedList::appended(const Document& base, const pugi::xml_node& character)
{
    auto list = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = list->append_child(ROOT.c_str());
    if (base) {
        for (const pugi::xml_node& saved : base->document_element().children(ITEM.c_str())) root.append_copy(saved);
    }
    root.append_copy(character);
    return list;
}

SavedList::Document SavedList::empty()
{
    auto list = std::make_shared<pugi::xml_document>();
    list->append_child(ROOT.c_str());
    return list;
}

bool SavedList::isSavedList(const pugi::xml_document& document)
{
    return document.document_element().name() == ROOT;
}

std::string SavedList::text(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

}  // namespace qm
