#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qm {

inline std::shared_ptr<const pugi::xml_document> documentOf(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    document->load_string(text.c_str());
    return document;
}

inline std::shared_ptr<const pugi::xml_document> documentFromFile(const std::string& path)
{
    auto document = std::make_shared<pugi::xml_document>();
    document->load_file(path.c_str());
    return document;
}

// One avatar as the builder writes it; only the name matters to the gallery.
inline std::shared_ptr<const pugi::xml_document> characterNamed(const std::string& name)
{
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_node character = document->append_child("character");
    character.append_attribute("name").set_value(name.c_str());
    character.append_attribute("bodytype").set_value("0");
    character.append_child("undo").append_attribute("category").set_value("0");
    pugi::xml_node object = character.append_child("object");
    object.append_attribute("id").set_value("12");
    object.append_attribute("category").set_value("hair");
    object.append_attribute("bodypart").set_value("hair");
    return document;
}

// The names of the avatars of a saved list, in order.
inline std::vector<std::string> namesIn(const pugi::xml_document& list)
{
    std::vector<std::string> names;
    for (const pugi::xml_node& character : list.document_element().children("character")) {
        names.emplace_back(character.attribute("name").value());
    }
    return names;
}

inline std::vector<std::string> namesIn(const std::shared_ptr<const pugi::xml_document>& list)
{
    return list ? namesIn(*list) : std::vector<std::string>{};
}

}  // namespace qm
