/*
 * Builds picture addresses by joining the base URL, a folder, the id and a suffix as plain text.
 * Environment and base URL must be set before an address is asked for, as strings already returned
 * do not change.
 */
#include "core/catalogue/PictureAddresses.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::size_t PICTURE_ID_LENGTH = 10;

bool isAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void PictureAddresses::setEnvironment(std::string environment)
{
    m_environment = std::move(environment);
    if (m_environment == "flagShip" || m_environment == "mobileSite") {
        m_folder = "FS/";
        m_suffix = "_FS";
    } else if (m_environment == "mobileApp") {
        m_folder = "MA/";
        m_suffix = "_MA";
    } else {
        // Clears what an earlier environment may have set.
        m_folder.clear();
        m_suffix.clear();
    }
}

std::string PictureAddresses::layerUrl(std::string_view pictureId) const
{
    // No separator is added: base "pics/" and id "abcdefghij" under "mobileApp" give
    // "pics/MA/abcdefghij_MA.png".
    std::string url = m_baseUrl;
    url.append(m_folder).append(pictureId).append(m_suffix).append(".png");
    return url;
}

std::string PictureAddresses::thumbUrl(std::string_view thumbId) const
{
    std::string url = m_baseUrl;
    url.append("thumbs/").append(thumbId).append(".png");
    return url;
}

std::string PictureAddresses::devicePictureName(std::string_view pictureId)
{
    return "ASSET_" + std::string(pictureId);
}

bool PictureAddresses::isPictureId(std::string_view text)
{
    // The length test comes first, so an empty text is refused although `all_of` would accept it.
    return text.size() == PICTURE_ID_LENGTH && std::all_of(text.begin(), text.end(), isAsciiLetterOrDigit);
}

}  // namespace qm
