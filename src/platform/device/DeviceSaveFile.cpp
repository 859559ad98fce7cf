/*
 * Turns the saved list into file bytes and back, and protects a file it could not read. read runs
 * loadBytes, SaveFileRecord::decode and parseList, and a failure in one of them marks the file to
 * be kept aside. write checks the text, sets a marked file aside and then calls storeBytes. read
 * has to come before the first write, since only read sets that mark.
 */
#include "platform/device/DeviceSaveFile.h"

#include "platform/device/SaveFileRecord.h"

#include <iostream>

namespace qm {

std::shared_ptr<const pugi::xml_document> DeviceSaveFile::parseList(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer works on its own copy of the text, so the document may outlive the string.
    const pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size(), pugi::parse_default,
                                                                pugi::encoding_utf8);
    if (!parsed || document->document_element().name() != LIST_ELEMENT) return nullptr;
    return document;
}

bool DeviceSaveFile::holdsList(const std::vector<std::uint8_t>& bytes)
{
    const std::optional<std::string> text = SaveFileRecord::decode(bytes);
    return text && parseList(*text);
}

DeviceSaveFile::Reading DeviceSaveFile::read()
{
    m_keepAside = false;
    m_unreadableKeptAt.clear();
    std::vector<std::uint8_t> bytes;
    const Load load = loadBytes(bytes);
    if (load == Load::Missing) return {};
    const std::optional<std::string> text = load == Load::Loaded ? SaveFileRecord::decode(bytes) : std::nullopt;
    auto list = text ? parseList(*text) : nullptr;
    if (!list) {
        m_keepAside = true;
        m_unreadableKeptAt = location();
        std::cerr << "quillmoor: the device save file cannot be read; the gallery starts empty and the file is "
                     "kept aside at the next save\n";
        return {.state = State::Unreadable};
    }
    return {.state = State::Read, .list = std::move(list)};
}

bool DeviceSaveFile::write(const std::string& listText)
{
    // Both checks come before the old file is touched, so a text that is too long or is no list
    // changes nothing.
    const std::optional<std::vector<std::uint8_t>> bytes = SaveFileRecord::encode(listText);
    if (!bytes) return fail("the list is too long for the file");
    if (!parseList(listText)) return fail("the text is not a saved list");
    std::string error;
    if (m_keepAside) {
        std::string keptAt;
        if (!setAside(keptAt, error)) return fail("the unreadable file could not be kept aside: " + error);
        // Cleared only once the file is kept: if setAside fails, the next write tries it again,
        // and if storeBytes fails afterwards, the next write does not keep the file twice.
        m_keepAside = false;
        m_unreadableKeptAt = keptAt;
    }
    if (!storeBytes(*bytes, error)) return fail(error);
    return true;
}

bool DeviceSaveFile::fail(const std::string& why) const
{
    std::cerr << "quillmoor: the device save file was not written (" << why << "); it is left as it was\n";
    return false;
}

}  // namespace qm
