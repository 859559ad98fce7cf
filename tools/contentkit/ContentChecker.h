#pragma once

#include "AssetBundleSet.h"

#include <QSize>
#include <QString>

#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {

// Validates an install directory against what the program relies on: the three files and their
// invariants, every picture an environment looks up (web, device bundles, thumbnails, full size,
// backgrounds, forum faces), shared canvases and tint groups. Each problem names the file and rule.
class ContentChecker {
public:
    explicit ContentChecker(QString dataDir);

    std::vector<std::string> check();

private:
    void fail(const std::string& file, const std::string& rule, const std::string& detail);
    bool loadXml(const std::string& relative, pugi::xml_document& doc);
    void checkConfig();
    void checkSiteData();
    void checkCharacterData(const std::string& relative);
    void checkBodyType(const std::string& file, const pugi::xml_node& type, int index);
    void checkObject(const std::string& file, const pugi::xml_node& object, const std::string& part, int bodyType);
    void checkTintGroups(const std::string& file, const pugi::xml_node& object);
    void checkLayerPictures(const std::string& file, const std::string& id, int bodyType);
    void checkThumb(const std::string& file, const std::string& id);
    void checkBackgrounds(const std::string& file, const pugi::xml_node& root);
    void checkForumFaces(int bodyTypes);
    void checkFiles();
    void loadBundles();
    QSize pictureSize(const std::string& relative, const std::string& owner, const std::string& rule);
    QSize bundlePictureSize(const std::string& name, const std::string& owner);
    void sameCanvas(const std::string& owner, int bodyType, const std::string& place, QSize size, const std::string& id);

    QString m_dataDir;
    std::vector<std::string> m_problems;
    pugi::xml_document m_config;
    pugi::xml_document m_site;
    std::set<std::string> m_siteParts;
    std::set<std::string> m_catalogueParts;
    std::set<long long> m_objectIds;
    std::set<std::string> m_checkedFiles;
    std::map<std::pair<int, std::string>, QSize> m_canvas;
    AssetBundleSet m_bundles;
    bool m_bundlesLoaded = false;
};

}  // namespace qm
