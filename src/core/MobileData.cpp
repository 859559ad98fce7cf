/*
 * Holds one bridge, made on first use, that adds a character to the list from the device and
 * passes the save on to the installed function, returning its answer, or false when none is
 * installed.
 */
#include "core/MobileData.h"

#include "core/SavedList.h"

#include <iostream>
#include <memory>

namespace qm {

class MobileData::ConstructionToken {};

namespace {

std::unique_ptr<MobileData>& storage()
{
    static std::unique_ptr<MobileData> bridge;
    return bridge;
}

pugi::xml_node rootElement(const pugi::xml_node& document)
{
    return document.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
}

}  // namespace

MobileData::MobileData(const ConstructionToken&) {}

MobileData& MobileData::instance()
{
    std::unique_ptr<MobileData>& bridge = storage();
    if (!bridge) bridge = std::make_unique<MobileData>(ConstructionToken{});
    return *bridge;
}

void MobileData::reset()
{
    storage().reset();
}

bool MobileData::toSaveXML(const pugi::xml_node& character)
{
    // A pugixml document node is not itself an element, so a whole document is narrowed to its
    // root element before the name check.
    const pugi::xml_node element = character.type() == pugi::node_document ? rootElement(character) : character;
    if (element.type() != pugi::node_element || element.name() != SavedList::ITEM) {
        std::cerr << "quillmoor: device save: not a " << SavedList::ITEM << " element; nothing saved\n";
        return false;
    }
    // m_currentXML is filled before the save function runs, so the new list is already in place
    // during that call.
    m_currentXML = SavedList::appended(m_fromDeviceXML, element);
    return m_deviceSaveFunction ? m_deviceSaveFunction() : false;
}

}  // namespace qm
