#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace qm {

class LocalLoader;

// The shipped catalogue of the install directory (QM_DATA_DIR), handed to the catalogue as start-up hands it,
// parsed to the end and with its wardrobe made, for tests and benchmarks that compose real characters. Run it
// after the singletons were reset (a StageHarness does that).
class ShippedWardrobe {
public:
    // Whether the install directory holds the shipped content (the target 'content' makes it).
    static bool available();
    static std::shared_ptr<const pugi::xml_document> readXml(const char* name);
    // The shipped configuration in the model, the art library and the interface face as start-up sets them up;
    // returns the configuration.
    static std::shared_ptr<const pugi::xml_document> useInterface();

    // Sets the environment of the model and the catalogue; pictures come from `baseUrl` (the configuration's
    // picture base, relative to the install directory, when empty). On "mobileApp" the device bundles are
    // loaded first. Without `makeWardrobe` the items are left to the builder, which makes them itself. False
    // when the content is missing or does not load.
    static bool load(const std::string& environment, const std::string& baseUrl = {}, bool makeWardrobe = true);
};

}  // namespace qm
