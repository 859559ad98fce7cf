#pragma once

#include "character/CharacterXmlAsset.h"

#include <string>
#include <string_view>

namespace qm {

// Writes character XML straight as text, element by element, exactly as CharacterXml::text prints the same
// document: the compositor writes its avatar on every change, where a document made only to be printed
// would cost more than the build itself.
class CharacterXmlText {
public:
    CharacterXmlText(std::string_view name, int bodyType);

    void appendObject(int objectId, std::string_view category, std::string_view bodypart);
    // Into the object appended last.
    void appendAsset(const CharacterXmlAsset& asset);
    // The text with every element closed.
    std::string take();

private:
    void open(std::string_view element);
    void close(std::string_view element);
    void attribute(std::string_view name, std::string_view value);
    void appendEscape(char c);
    auto attributes()
    {
        return [this](std::string_view name, std::string_view value) { attribute(name, value); };
    }
    void closeObject();

    std::string m_text;
    bool m_objectOpen = false;
    bool m_objectEmpty = false;
};

}  // namespace qm
