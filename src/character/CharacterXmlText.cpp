/*
 * Builds the XML by appending to one string, so calls must come in document order: the constructor
 * writes the character start tag and an undo element, appendObject and appendAsset add the layers,
 * and take ends the text. An object's start tag stays without its closing bracket until a later
 * call shows whether the object has assets, and two flags carry that state between calls.
 * Attribute lists come from CharacterXml, which is handed a callback that writes each pair through
 * the escaping code here.
 */
#include "character/CharacterXmlText.h"

#include "character/CharacterXml.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view EMPTY_END = " />";

}  // namespace

CharacterXmlText::CharacterXmlText(std::string_view name, int bodyType)
{
    m_text.reserve(4096);
    open(CharacterXml::CHARACTER);
    CharacterXml::characterAttributes(name, bodyType,
                                      attributes());
    m_text += '>';
    open(CharacterXml::UNDO);
    CharacterXml::undoAttributes("", attributes());
    m_text += EMPTY_END;
}

void CharacterXmlText::appendObject(int objectId, std::string_view category, std::string_view bodypart)
{
    closeObject();
    open(CharacterXml::OBJECT);
    CharacterXml::objectAttributes(objectId, category, bodypart,
                                   attributes());
    m_objectOpen = true;
    m_objectEmpty = true;
}

// Needs an appendObject before it. The first asset ends the object's start tag; later ones find
// m_objectEmpty already false and follow directly.
void CharacterXmlText::appendAsset(const CharacterXmlAsset& asset)
{
    if (m_objectEmpty) m_text += '>';
    m_objectEmpty = false;
    open(CharacterXml::ASSET);
    CharacterXml::assetAttributes(asset, attributes());
    m_text += EMPTY_END;
}

// Moves the text out, so the writer is spent after one call.
std::string CharacterXmlText::take()
{
    closeObject();
    close(CharacterXml::CHARACTER);
    return std::move(m_text);
}

void CharacterXmlText::open(std::string_view element)
{
    m_text += '<';
    m_text += element;
}

void CharacterXmlText::close(std::string_view element)
{
    m_text += "</";
    m_text += element;
    m_text += '>';
}

// The serialiser's escapes for attribute values: `&`, `<` and `"` by name (`>` stays as it is), every control
// character (tab and line breaks too) as a two-digit character reference.
void CharacterXmlText::attribute(std::string_view name, std::string_view value)
{
    m_text += ' ';
    m_text += name;
    m_text += "=\"";
    const auto special = [](char c) {
        return c == '&' || c == '<' || c == '"' || static_cast<unsigned char>(c) < 0x20;
    };
    for (auto run = value.begin(); run != value.end();) {
        const auto stop = std::find_if(run, value.end(), special);
        m_text.append(run, stop);
        if (stop == value.end()) break;
        appendEscape(*stop);
        run = stop + 1;
    }
    m_text += '"';
}

void CharacterXmlText::appendEscape(char c)
{
    switch (c) {
    case '&': m_text += "&amp;"; break;
    case '<': m_text += "&lt;"; break;
    case '"': m_text += "&quot;"; break;
    default: {
        // Codes that get here are below 32, so two digits are enough: a tab gives 09, a line feed
        // 10.
        const auto code = static_cast<unsigned char>(c);
        m_text += "&#";
        m_text += static_cast<char>('0' + code / 10);
        m_text += static_cast<char>('0' + code % 10);
        m_text += ';';
    }
    }
}

// Does nothing while no object is open, which the first appendObject and a character without
// objects rely on.
void CharacterXmlText::closeObject()
{
    if (!m_objectOpen) return;
    if (m_objectEmpty)
        m_text += EMPTY_END;
    else
        close(CharacterXml::OBJECT);
    m_objectOpen = false;
    m_objectEmpty = false;
}

}  // namespace qm
