#pragma once

#include <string>
#include <string_view>

namespace qm {

// Where the catalogue's pictures live: the base URL, and the folder and suffix of the layer pictures, which
// depend on the environment. On the device the same ids name pictures in the asset bundles instead.
class PictureAddresses {
public:
    // "flagShip" and "mobileSite" take the web pictures, "mobileApp" the device ones; any other name has no
    // folder and no suffix.
    void setEnvironment(std::string environment);
    const std::string& environment() const { return m_environment; }
    const std::string& folder() const { return m_folder; }
    const std::string& suffix() const { return m_suffix; }

    const std::string& baseUrl() const { return m_baseUrl; }
    void setBaseUrl(std::string value) { m_baseUrl = std::move(value); }

    std::string layerUrl(std::string_view pictureId) const;
    // The same in every environment.
    std::string thumbUrl(std::string_view thumbId) const;
    // The name under which the device bundles hold a layer or thumbnail picture.
    static std::string devicePictureName(std::string_view pictureId);

    // Letters and digits only, exactly 10 of them: anything else must not become part of an address.
    static bool isPictureId(std::string_view text);

private:
    std::string m_environment;
    std::string m_folder;
    std::string m_suffix;
    std::string m_baseUrl;
};

}  // namespace qm
