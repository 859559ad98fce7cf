/*
 * Builds, reads and writes out the XML lists of saved avatars. The functions that add, replace or
 * remove an avatar leave their input alone and copy the elements into a new document, so a caller
 * can keep the old list and go back to it. Other children of the root are not carried over.
 */
#include "core/gallery/SavedList.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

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

// The flow's own saves are the avatars of `current` after the base's: the flows start with both lists the same
// and every save only adds to the end or replaces one of those.
SavedList::Document SavedList::withSave(const Document& base, const Document& current, const pugi::xml_node& character)
{
    // Without a current list the base stands in; all its avatars then lie below baseCount, so the
    // new one is simply added.
    const Document& before = current ? current : base;
    if (!before) return appended(nullptr, character);
    const std::size_t baseCount = base ? items(*base).size() : 0;
    const std::string_view name = character.attribute("name").value();
    auto list = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = list->append_child(ROOT.c_str());
    bool replaced = false;
    std::size_t at = 0;
    for (const pugi::xml_node& saved : before->document_element().children(ITEM.c_str())) {
        // With two avatars in the base and A, B, C in the current list, saving C replaces position
        // 2, but saving A adds a fourth, because position 0 belongs to the base. The counter
        // stands first so that it advances on every pass. A missing name reads as empty, so two
        // unnamed saves of one flow match.
        const bool sameSave = at++ >= baseCount && !replaced && name == saved.attribute("name").value();
        root.append_copy(sameSave ? character : saved);
        replaced = replaced || sameSave;
    }
    if (!replaced) root.append_copy(character);
    return list;
}

SavedList::Document SavedList::empty()
{
    auto list = std::make_shared<pugi::xml_document>();
    list->append_child(ROOT.c_str());
    return list;
}

SavedList::Document SavedList::without(const pugi::xml_document& list, std::size_t index)
{
    auto remaining = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = remaining->append_child(ROOT.c_str());
    std::size_t at = 0;
    for (const pugi::xml_node& saved : list.document_element().children(ITEM.c_str())) {
        // An index past the end removes nothing and gives a full copy.
        if (at++ != index) root.append_copy(saved);
    }
    return remaining;
}

std::vector<pugi::xml_node> SavedList::items(const pugi::xml_document& list)
{
    std::vector<pugi::xml_node> found;
    // The nodes are handles into `list`, not copies, and must not be used after that document is
    // gone.
    for (const pugi::xml_node& saved : list.document_element().children(ITEM.c_str())) found.push_back(saved);
    return found;
}

std::optional<int> SavedList::bodyTypeOf(const pugi::xml_node& character, int bodyTypeCount)
{
    // Four digits at most keep std::stoi within range: "0012" gives 12, while "00012" is refused
    // for its length.
    constexpr std::size_t longest = 4;
    const std::string_view text = character.attribute("bodytype").value();
    // A minus sign is no digit, so negative numbers are refused here; empty text passes and counts
    // as body type 0 below.
    const bool digits =
        std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (!digits || text.size() > longest) return std::nullopt;
    const int bodyType = text.empty() ? 0 : std::stoi(std::string(text));
    if (bodyType >= bodyTypeCount) return std::nullopt;
    return bodyType;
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
