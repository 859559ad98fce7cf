/*
 * Checks an install directory and returns one line of text per broken rule, going on after a
 * failure wherever later checks can still run. check() first parses app_config.xml, because the
 * other steps take their file names and folders from it, then reads the site data, opens the
 * picture bundles and walks each local character data file down from body type to object to layer.
 * Earlier steps leave facts in members that later ones compare against: body part names, object
 * ids, picture ids already looked at and canvas sizes.
 */
#include "ContentChecker.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <set>

namespace qm {

namespace {

const char* const kEnvironments[] = {"flagShip", "mobileApp", "mobileSite"};

// The unsigned char parameter matters: std::isalnum is undefined for negative values, which bytes
// above 127 become where char is signed. An id such as Q1HR04L000 passes; Q1HR04L00, with nine
// characters, does not.
bool isPictureId(const std::string& id)
{
    return id.size() == 10 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A missing attribute reads as empty text in pugixml and so counts as false. The comparison is
// exact: "0" and "false" are false, while "no" or "False" would count as true.
bool dataTruth(const pugi::xml_attribute& attribute)
{
    const std::string text = attribute.value();
    return !text.empty() && text != "0" && text != "false";
}

bool isSafeAddress(const std::string& address)
{
    if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0 || address.rfind("file://", 0) == 0)
        return true;
    return address.find("://") == std::string::npos && address.find("..") == std::string::npos && !address.empty()
           && address.front() != '/';
}

}  // namespace

ContentChecker::ContentChecker(QString dataDir) : m_dataDir(std::move(dataDir)) {}

void ContentChecker::fail(const std::string& file, const std::string& rule, const std::string& detail)
{
    m_problems.push_back(file + ": " + rule + ": " + detail);
}

bool ContentChecker::loadXml(const std::string& relative, pugi::xml_document& doc)
{
    const std::string path = (m_dataDir + "/").toStdString() + relative;
    if (!QFile::exists(QString::fromStdString(path))) {
        fail(relative, "file missing", "the program reads this file");
        return false;
    }
    const auto parsed = doc.load_file(path.c_str());
    if (!parsed) {
        fail(relative, "not well-formed XML", parsed.description());
        return false;
    }
    return true;
}

std::vector<std::string> ContentChecker::check()
{
    m_problems.clear();
    if (!loadXml("xml/app_config.xml", m_config))
        return m_problems;
    // The site data is read before the character data, because checkBodyType compares part names
    // against m_siteParts. The bundles are opened before it too, since bundlePictureSize looks
    // nothing up until m_bundlesLoaded is true.
    checkConfig();
    checkSiteData();
    loadBundles();
    std::set<std::string> dataFiles;
    // Environments may name the same file; the set then makes it one entry, so its problems aren't
    // listed several times and its object ids don't collide with themselves.
    for (const char* env : kEnvironments)
        dataFiles.insert(m_config.select_node((std::string("/data/characterDataPath/") + env).c_str()).node().text().get());
    for (const std::string& file : dataFiles) {
        if (isSafeAddress(file) && file.find("://") == std::string::npos)
            checkCharacterData(file);
    }
    checkFiles();
    return m_problems;
}

void ContentChecker::checkConfig()
{
    const std::string file = "xml/app_config.xml";
    for (const char* key : {"imageBasePath", "characterDataPath"}) {
        for (const char* env : kEnvironments) {
            // A path that matches nothing gives a null node, whose text is empty in pugixml. The
            // empty value then fails isSafeAddress, so a missing entry is reported by the same
            // test as a bad one.
            const std::string value = m_config.select_node((std::string("/data/") + key + "/" + env).c_str()).node().text().get();
            if (!isSafeAddress(value))
                fail(file, "address must be http, https, file or a relative path", std::string(key) + "/" + env + " is '" + value + "'");
        }
    }
    for (const char* key : {"/data/siteData", "/data/characterSaveWebPath", "/data/characterGetXMLWebPath", "/data/loginScrim/loginUrl",
                            "/data/forumAvatarScrim/uploadService"}) {
        const std::string value = m_config.select_node(key).node().text().get();
        // Adding 6 to the key skips the leading "/data/" in the message, so "/data/siteData" is
        // shown as "siteData". A new key in this list must start with that prefix too.
        if (!isSafeAddress(value))
            fail(file, "address must be http, https, file or a relative path", std::string(key + 6) + " is '" + value + "'");
    }
}

void ContentChecker::checkSiteData()
{
    const std::string file = m_config.select_node("/data/siteData").node().text().get();
    if (!isSafeAddress(file) || !loadXml(file, m_site))
        return;
    const pugi::xml_node picker = m_site.select_node("/siteData/picker").node();
    if (!picker) {
        fail(file, "site data needs a picker element", "none found");
        return;
    }
    int position = 0;
    for (const pugi::xml_node& category : picker.children("category")) {
        // Ids count from 0 in document order, so the third category must have id 2. A missing id
        // reads as -1, which no position equals. The counter moves on even after a mismatch, so
        // one wrong id doesn't make the following ones fail.
        if (category.attribute("id").as_int(-1) != position)
            fail(file, "category id must equal its position", std::string("category '") + category.attribute("type").value() + "' has id "
                                                                      + category.attribute("id").value() + ", position " + std::to_string(position));
        for (const pugi::xml_node& part : category.children("bodyPart"))
            m_siteParts.insert(part.attribute("name").value());
        ++position;
    }
    // position now holds the number of picker categories and isn't advanced here: after 12
    // categories with ids 0 to 11, each nonPickerCategory must have id 12.
    for (const pugi::xml_node& extra : picker.children("nonPickerCategory")) {
        if (extra.attribute("id").as_int(-1) != position)
            fail(file, "the non-picker category id must equal the number of picker categories",
                 std::string("id ") + extra.attribute("id").value() + ", expected " + std::to_string(position));
    }
    for (const char* section : {"nav", "save"}) {
        for (const char* env : kEnvironments) {
            if (!m_site.select_node((std::string("/siteData/") + section + "/" + env).c_str()))
                fail(file, std::string("every environment needs its ") + section + " list", std::string("no ") + section + "/" + env);
        }
    }
}

void ContentChecker::checkCharacterData(const std::string& relative)
{
    pugi::xml_document doc;
    if (!loadXml(relative, doc))
        return;
    const pugi::xml_node root = doc.child("quillmoor");
    if (!root) {
        fail(relative, "root element must be quillmoor", doc.document_element().name());
        return;
    }
    std::set<std::string> names;
    int index = 0;
    for (const pugi::xml_node& type : root.children("bodyType")) {
        const std::string name = type.attribute("name").value();
        if (!names.insert(name).second)
            fail(relative, "body type names must be unique", "'" + name + "' appears twice");
        checkBodyType(relative, type, index++);
    }
    if (index == 0)
        fail(relative, "at least one body type", "none found");
    // This has to follow the loop, which fills m_catalogueParts through checkBodyType. The
    // opposite direction, a catalogue part unknown to the site data, is tested there.
    for (const std::string& part : m_siteParts) {
        if (!m_catalogueParts.count(part))
            fail(relative, "every site-data body part must exist in the catalogue", "no bodyPart named '" + part + "'");
    }
    checkBackgrounds(relative, root);
    checkForumFaces(index);
}

void ContentChecker::checkBodyType(const std::string& file, const pugi::xml_node& type, int index)
{
    const std::string where = std::string("body type '") + type.attribute("name").value() + "'";
    if (type.attribute("pos").as_int(-1) != index)
        fail(file, "body type pos must equal its position", where + " has pos '" + type.attribute("pos").value() + "'");
    // When the part is missing, pugixml returns a null node with no children, so the count is 0
    // and the same failure covers a missing part, an empty one and one with two objects.
    const pugi::xml_node bodies = type.find_child_by_attribute("bodyPart", "name", "bodies");
    const auto bodyObjects = bodies.children("object");
    if (std::distance(bodyObjects.begin(), bodyObjects.end()) != 1)
        fail(file, "every body type needs a \"bodies\" part with exactly one object", where);
    const pugi::xml_node underwear = type.find_child_by_attribute("bodyPart", "name", "underwear");
    if (!underwear.child("object").child("asset"))
        fail(file, "every body type needs an \"underwear\" part with an object that has an asset", where);
    for (const pugi::xml_node& part : type.children("bodyPart")) {
        const std::string name = part.attribute("name").value();
        m_catalogueParts.insert(name);
        if (name != "underwear" && !m_siteParts.count(name))
            fail(file, "a body part must be one of the site data or \"underwear\"", where + " has '" + name + "'");
        for (const pugi::xml_node& object : part.children("object"))
            checkObject(file, object, name, index);
    }
    if (bodies.child("object")) {
        for (const pugi::xml_node& asset : bodies.child("object").children("asset")) {
            if (!dataTruth(asset.attribute("tintable")))
                fail(file, "body layers must be tintable so the skin tone reaches them", where + " layer '" + asset.attribute("name").value() + "'");
        }
    }
}

void ContentChecker::checkObject(const std::string& file, const pugi::xml_node& object, const std::string& part, int bodyType)
{
    const std::string where = "object " + std::string(object.attribute("id").value()) + " in '" + part + "'";
    // The set is shared by the body types, so an id may not come back under another one either. An
    // object without an id counts as -1, and a second such object is then reported as a repeat.
    if (!m_objectIds.insert(object.attribute("id").as_llong(-1)).second)
        fail(file, "object ids must be unique", where + " repeats an id");
    if (!object.child("asset"))
        fail(file, "every object needs at least one asset", where);
    const std::string thumb = object.attribute("thumb").value();
    // The id goes into file paths and bundle names, so pictures are looked up only once its form
    // is right. The layers below follow the same rule.
    if (!isPictureId(thumb))
        fail(file, "a picture id is 10 letters or digits", where + " has thumb '" + thumb + "'");
    else
        checkThumb(file, thumb);
    for (const pugi::xml_node& asset : object.children("asset")) {
        const std::string id = asset.attribute("file").value();
        if (!isPictureId(id)) {
            fail(file, "a picture id is 10 letters or digits", where + " has file '" + id + "'");
            continue;
        }
        const std::string color = asset.attribute("color").value();
        if (!color.empty() && (color.size() != 6 || !std::all_of(color.begin(), color.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })))
            fail(file, "a colour is six hexadecimal digits or empty", where + " has '" + color + "'");
        checkLayerPictures(file, id, bodyType);
    }
    checkTintGroups(file, object);
}

void ContentChecker::checkTintGroups(const std::string& file, const pugi::xml_node& object)
{
    // Recolouring a group paints every layer carrying it, so the group must be tintable throughout
    // and start from one colour; otherwise part of the item would stay behind.
    std::map<std::string, std::set<std::string>> colours;
    for (const pugi::xml_node& asset : object.children("asset")) {
        // Layers that aren't tintable and masks are left out, so their colours may differ freely.
        // The rest are compared as text: "a0b0c0" and "A0B0C0" in one group count as two colours.
        // Layers without a tg value fall together into one group.
        if (!dataTruth(asset.attribute("tintable")) || dataTruth(asset.attribute("mask")))
            continue;
        const std::string group = asset.attribute("tg").value();
        colours[group].insert(asset.attribute("color").value());
    }
    for (const auto& [group, set] : colours) {
        if (set.size() > 1)
            fail(file, "the layers of one tint group start from one colour",
                 "object " + std::string(object.attribute("id").value()) + " group '" + group + "' mixes colours");
    }
}

QSize ContentChecker::pictureSize(const std::string& relative, const std::string& owner, const std::string& rule)
{
    const QImage image(m_dataDir + "/" + QString::fromStdString(relative));
    if (image.isNull())
        fail(relative, rule, "missing or not a picture (for " + owner + ")");
    return image.size();
}

QSize ContentChecker::bundlePictureSize(const std::string& name, const std::string& owner)
{
    // If a bundle couldn't be opened, loadBundles has reported that already, and looking up names
    // would add a failure for every picture stored in it.
    if (!m_bundlesLoaded)
        return {};
    const QByteArray bytes = m_bundles.data(name);
    const QImage image = QImage::fromData(bytes, "PNG");
    if (image.isNull()) {
        fail("images/AssetDump1..3.qmb", "every device picture is in a bundle", "'" + name + "' missing or not a PNG (for " + owner + ")");
        return {};
    }
    return image.size();
}

void ContentChecker::sameCanvas(const std::string& owner, int bodyType, const std::string& place, QSize size, const std::string& id)
{
    if (!size.isValid())
        return;
    // The first picture seen for a body type and place sets the size the later ones must match. If
    // the first FS picture is 300x400, a later one of 300x410 is reported, while the MA pictures
    // are held to a size of their own.
    const auto key = std::make_pair(bodyType, place);
    const auto found = m_canvas.find(key);
    if (found == m_canvas.end()) {
        m_canvas.emplace(key, size);
        return;
    }
    if (found->second != size)
        fail(owner, "every layer picture of a body type shares one canvas",
             place + " picture of '" + id + "' is " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", others "
                 + std::to_string(found->second.width()) + "x" + std::to_string(found->second.height()));
}

void ContentChecker::checkLayerPictures(const std::string& file, const std::string& id, int bodyType)
{
    // The same picture may serve several layers, even across body types. It is examined once, and
    // its size counts towards the canvas of the body type that used it first.
    if (!m_checkedFiles.insert(id).second)
        return;
    const std::string owner = "layer '" + id + "' of " + file;
    const QSize web = pictureSize("images/FS/" + id + "_FS.png", owner, "every layer has a web picture");
    const QSize device = pictureSize("images/MA/" + id + "_MA.png", owner, "every layer has a device picture");
    const QSize full = pictureSize("images/" + id + ".png", owner, "every layer has a full-size picture");
    const QSize bundled = bundlePictureSize("ASSET_" + id, owner);
    sameCanvas(file, bodyType, "FS", web, id);
    sameCanvas(file, bodyType, "MA", device, id);
    sameCanvas(file, bodyType, "full size", full, id);
    if (bundled.isValid() && device.isValid() && bundled != device)
        fail("images/AssetDump1..3.qmb", "the bundled picture is the device picture", "'ASSET_" + id + "' differs in size from images/MA");
}

void ContentChecker::checkThumb(const std::string& file, const std::string& id)
{
    const std::string owner = "thumbnail '" + id + "' of " + file;
    const QSize size = pictureSize("images/thumbs/" + id + ".png", owner, "every object has a thumbnail");
    if (size.isValid() && size != QSize(50, 50))
        fail("images/thumbs/" + id + ".png", "thumbnails are 50 x 50", "it is " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
    bundlePictureSize("ASSET_" + id, owner);
}

void ContentChecker::checkBackgrounds(const std::string& file, const pugi::xml_node& root)
{
    const pugi::xml_node backgrounds = root.child("backgrounds");
    const auto list = backgrounds.children("background");
    const auto sizes = backgrounds.children("size");
    if (list.begin() == list.end() || sizes.begin() == sizes.end()) {
        fail(file, "backgrounds need at least one background and one size", "none found");
        return;
    }
    const auto buttons = m_config.select_nodes("/data/backgroundScrim/wallpaperBtns/btn");
    if (static_cast<std::ptrdiff_t>(buttons.size()) != std::distance(sizes.begin(), sizes.end()))
        fail("xml/app_config.xml", "one wallpaper button per background size",
             std::to_string(buttons.size()) + " buttons for " + std::to_string(std::distance(sizes.begin(), sizes.end())) + " sizes");
    const std::string location = m_config.select_node("/data/backgroundScrim/assetLocation").node().text().get();
    for (const pugi::xml_node& background : list) {
        for (const pugi::xml_node& size : sizes) {
            // The suffix supplies the end of the name including its extension, so nothing is added
            // after it. With 4 backgrounds and 3 sizes, 12 pictures must be present.
            const std::string path = "images/" + location + background.attribute("file").value() + size.attribute("suffix").value();
            pictureSize(path, "background '" + std::string(background.attribute("file").value()) + "'", "every background exists in every size");
        }
    }
}

void ContentChecker::checkForumFaces(int bodyTypes)
{
    const std::string location = m_config.select_node("/data/forumAvatarScrim/assetLocation").node().text().get();
    const auto expressions = m_config.select_nodes("/data/forumAvatarScrim/expression");
    for (int b = 0; b < bodyTypes; ++b) {
        for (const pugi::xpath_node& expression : expressions) {
            // The folder is the body type's position, not its id attribute, so reordering body
            // types means renumbering these folders. Two body types and 5 expressions make 10
            // files.
            const std::string path = "images/" + location + std::to_string(b) + "/" + expression.node().attribute("fileBase").value() + ".png";
            pictureSize(path, "forum expression of body type " + std::to_string(b), "every forum expression exists for every body type");
        }
    }
}

void ContentChecker::checkFiles()
{
    const std::string fonts = m_config.select_node("/data/fonts").node().attribute("path").value();
    if (!QFile::exists(m_dataDir + "/" + QString::fromStdString(fonts)))
        fail("xml/app_config.xml", "the fonts bundle exists", "'" + fonts + "' not found");
    for (const char* env : kEnvironments) {
        const std::string href = m_config.select_node((std::string("/data/sponsor/img/") + env).c_str()).node().attribute("href").value();
        // The sponsor picture is optional, and one with a scheme in its address isn't looked up on
        // disk, so just a non-empty relative href is opened.
        if (!href.empty() && href.find("://") == std::string::npos)
            pictureSize(href, std::string("sponsor/img/") + env, "the sponsor picture exists");
    }
    if (!QFile::exists(m_dataDir + "/art/LoadingScreenMc.svg"))
        fail("art/LoadingScreenMc.svg", "the loading screen art exists", "not found");
    pictureSize("images/palette.png", "the colour screen", "the palette picture exists");
}

void ContentChecker::loadBundles()
{
    // A single unreadable bundle turns the flag off for the whole set, but the loop goes on so
    // that each bad bundle gets its message. The order 1 to 3 must stay, as it decides between two
    // bundles holding the same name.
    m_bundlesLoaded = true;
    for (int i = 1; i <= 3; ++i) {
        std::string error;
        const std::string relative = "images/AssetDump" + std::to_string(i) + ".qmb";
        auto bundle = AssetBundleFile::open(m_dataDir + "/" + QString::fromStdString(relative), error);
        if (!bundle) {
            fail(relative, "the device bundles are readable", error);
            m_bundlesLoaded = false;
            continue;
        }
        m_bundles.append(std::move(*bundle));
    }
}

}  // namespace qm
