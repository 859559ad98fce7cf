/*
 * Keeps the saved lists that the shell and the gallery share, and saves by swapping in a new list,
 * calling the shell's save function and swapping the old one back if that fails. A single save
 * changes only the current list, while a whole-list save changes the base list as well.
 */
#include "core/device/MobileData.h"

#include "core/gallery/SavedList.h"
#include "core/util/SingletonSlot.h"

#include <iostream>
#include <memory>

namespace qm {

class MobileData::ConstructionToken {};

namespace {

pugi::xml_node rootElement(const pugi::xml_node& document)
{
    // Takes the first child that is an element, so a declaration or comment ahead of the root is
    // passed over.
    return document.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
}

}  // namespace

MobileData::MobileData(const ConstructionToken&) {}

MobileData& MobileData::instance()
{
    return SingletonSlot<MobileData>::instance(ConstructionToken{});
}

void MobileData::reset()
{
    SingletonSlot<MobileData>::reset();
}

bool MobileData::toSaveXML(const pugi::xml_node& character)
{
    const pugi::xml_node element = character.type() == pugi::node_document ? rootElement(character) : character;
    if (element.type() != pugi::node_element || element.name() != SavedList::ITEM) {
        std::cerr << "quillmoor: device save: not a " << SavedList::ITEM << " element; nothing saved\n";
        return false;
    }
    const Document current = m_currentXML;
    // Set before the save function runs, because that function takes no argument and writes
    // currentXML.
    m_currentXML = SavedList::withSave(m_fromDeviceXML, current, element);
    if (m_deviceSaveFunction && m_deviceSaveFunction()) return true;
    std::cerr << "quillmoor: device save: the new list was not written; the gallery shows the list as before\n";
    m_currentXML = current;
    return false;
}

bool MobileData::toSaveXMLData(const Document& list)
{
    if (!list || !SavedList::isSavedList(*list)) return false;
    const Document current = m_currentXML;
    const Document base = m_fromDeviceXML;
    m_currentXML = m_fromDeviceXML = list;
    if (m_deviceSaveFunction && m_deviceSaveFunction()) return true;
    std::cerr << "quillmoor: device save: the changed gallery was not written; the lists are put back\n";
    // Putting the pointers back is enough, as the documents themselves were not touched.
    m_currentXML = current;
    m_fromDeviceXML = base;
    return false;
}

}  // namespace qm
