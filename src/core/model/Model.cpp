/*
 * Keeps the state that components share and starts the work that a change to it calls for. The
 * environment has to be set first, since the configuration is read with it, and the configuration
 * next, since the gallery's addresses are looked up in it at each fetch or save. The sign-in flag
 * and the login id may come in either order; the gallery fetch starts once both are present.
 * Requests go through the gallery member, and the replies to a web save come back through the
 * callbacks stored here. Picker pages and dialogs are held weakly, so a lookup can give null.
 */
#include "core/model/Model.h"

#include "core/catalogue/AssetManager.h"
#include "core/model/LoginDialog.h"
#include "core/model/LoginId.h"
#include "core/util/SingletonSlot.h"
#include "core/tracking/Tracking.h"
#include "core/util/XmlValue.h"
#include "platform/media/SoundBank.h"
#include "platform/time/Clock.h"

#include <charconv>
#include <iostream>

namespace qm {

// Complete only in this source file, so code elsewhere cannot create a token even though the
// constructor that takes one is public.
class Model::ConstructionToken {};

namespace {

void diagnostic(const char* what)
{
    std::cerr << "quillmoor: model: " << what << "\n";
}

bool isEnvironment(const std::string& name)
{
    return name == Model::FLAG_SHIP || name == Model::MOBILE_SITE || name == Model::MOBILE_APP;
}

}  // namespace

Model::Model(const ConstructionToken&)
    : m_soundPlayer([](const std::string& label) { SoundBank::instance().play(label); })
{
}

Model& Model::instance()
{
    return SingletonSlot<Model>::instance(ConstructionToken{});
}

void Model::reset()
{
    SingletonSlot<Model>::reset();
}

void Model::setEnvironment(const std::string& environment)
{
    // An empty name falls back without a message and without telling the tracking; an unknown one
    // is reported, and the tracking then hears "flagShip".
    if (!environment.empty() && !isEnvironment(environment)) diagnostic("unknown environment; running as flagShip");
    m_environment = isEnvironment(environment) ? environment : FLAG_SHIP;
    if (!environment.empty()) Tracking::instance().setEnvironment(m_environment);
}

void Model::setAppConfigXML(Document document)
{
    // Stored before the base address is read below, because appConfig() reads this member.
    m_appConfigXML = std::move(document);
    AssetManager& catalogue = AssetManager::instance();
    catalogue.setEnvironment(m_environment);
    catalogue.setBaseUrl(appConfig().address("imageBasePath/<env>"));
}

ConfigReader Model::appConfig() const
{
    return ConfigReader(m_appConfigXML, m_environment);
}

void Model::setLoggedIn(bool value)
{
    m_loggedIn = value;
    // Only a sign-in is passed on to the tracking; a sign-out changes just the flag here.
    if (value) Tracking::instance().setLoggedIn(true);
    fetchAfterSignIn();
}

bool Model::setQmLoginId(const std::string& id)
{
    if (!LoginId::isValid(id)) {
        diagnostic("the site gave a login id that is not a plain id; it is not taken");
        return false;
    }
    // Stored before the fetch is tried, because fetchAfterSignIn() reads the member and not the
    // argument.
    m_qmLoginId = id;
    fetchAfterSignIn();
    return true;
}

// A sign-in that comes late (after the login dialog was built) would otherwise leave the gallery unfetched,
// and a save would then replace the site's gallery with the new avatar alone.
void Model::fetchAfterSignIn()
{
    if (!m_loggedIn || m_qmLoginId.empty() || m_environment == MOBILE_APP) return;
    // The state is asked for this very id, so a repeated sign-in call does not send a second
    // request while one is under way or done.
    if (m_gallery.fetchState(m_qmLoginId) != WebGallery::FetchState::NotFetched) return;
    m_gallery.fetch(galleryAddresses(), m_qmLoginId, {});
}

bool Model::addCategory(int bodyTypeId, const std::shared_ptr<DisplayObject>& page)
{
    // The next free index. With two lists filed, ids 0 and 1 append to them, id 2 makes the third
    // list, and id 3 is refused because it would leave a gap.
    const auto known = static_cast<int>(m_categories.size());
    if (bodyTypeId < 0 || bodyTypeId > known) {
        diagnostic("a picker page for a body type out of order is not filed");
        return false;
    }
    if (bodyTypeId == known) m_categories.emplace_back();
    m_categories[static_cast<std::size_t>(bodyTypeId)].push_back(page);
    return true;
}

std::shared_ptr<DisplayObject> Model::getCategory(int bodyTypeId, int pageIndex) const
{
    if (bodyTypeId < 0 || pageIndex < 0 || bodyTypeId >= static_cast<int>(m_categories.size())) return nullptr;
    const PageList& pages = m_categories[static_cast<std::size_t>(bodyTypeId)];
    if (pageIndex >= static_cast<int>(pages.size())) return nullptr;
    // Gives null as well when the page has been destroyed since it was filed; its slot stays, so
    // later pages keep their index.
    return pages[static_cast<std::size_t>(pageIndex)].lock();
}

pugi::xml_node Model::siteCategory(const char* element, int id) const
{
    if (!m_siteDataXML) return {};
    // Ids are compared as text, so 7 finds id="7" but not id="07"; the first match in document
    // order wins.
    const std::string wanted = std::to_string(id);
    for (const pugi::xml_node& category : m_siteDataXML->document_element().child("picker").children(element)) {
        if (wanted == category.attribute("id").value()) return category;
    }
    return {};
}

std::string Model::getCategoryTitle(int id) const
{
    // A category that is not found is an empty node, whose attributes read as "", so the title is
    // then empty.
    return siteCategory("category", id).attribute("name").value();
}

std::string Model::getNPCategoryTitle(int id) const
{
    return siteCategory("nonPickerCategory", id).attribute("name").value();
}

bool Model::getGridMode(int id) const
{
    return XmlValue::siteDataFlag(siteCategory("category", id).attribute("gridMode").value());
}

bool Model::getModeTogglable(int id) const
{
    return XmlValue::siteDataFlag(siteCategory("category", id).attribute("modeTogglable").value());
}

std::string Model::getCharacterDataPath() const
{
    return appConfig().address("characterDataPath/<env>");
}

WebGallery::Addresses Model::galleryAddresses() const
{
    const ConfigReader config = appConfig();
    return {config.address("characterGetXMLWebPath"), config.address("characterSaveWebPath")};
}

void Model::getCharacterXMLFromWeb(const std::string& loginId, WebGallery::FetchCallback callback)
{
    m_gallery.fetch(galleryAddresses(), loginId, std::move(callback));
}

// The save dialog may set its callbacks again before the reply; the reply goes to the ones set then.
void Model::toSaveXML(const pugi::xml_node& character)
{
    // A whole document may be passed too: its first element child is taken, which skips a
    // declaration or comment ahead of it.
    const pugi::xml_node element =
        character.type() == pugi::node_document
            ? character.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; })
            : character;
    m_gallery.save(
        galleryAddresses(), m_qmLoginId, element,
        [this](const SendData::Reply& reply) {
            if (m_saveCallBack) m_saveCallBack(reply);
        },
        [this](const std::string& error) {
            if (m_saveCallBackError) m_saveCallBackError(error);
        });
}

void Model::toSaveXMLData(const Document& list, SaveCallBackError onFailure)
{
    // A failure goes to the handler passed with this call, not to the stored save callbacks.
    m_gallery.overwrite(galleryAddresses(), m_qmLoginId, list, std::move(onFailure));
}

std::optional<int> Model::listedObjectId(const std::string& id)
{
    int number = 0;
    const char* end = id.data() + id.size();
    const auto [stop, error] = std::from_chars(id.data(), end, number);
    // The whole text has to be consumed: "12" gives 12, while "12a", "+5", " 5" and a number too
    // large for an int give none.
    if (id.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return number;
}

void Model::setUnlockedItems(std::optional<std::vector<std::string>> items)
{
    m_unlockedItems = std::move(items);
    // Cleared before the early return, so taking the list away also empties the set that
    // isUnlocked() looks in.
    m_unlockedIds.clear();
    if (!m_unlockedItems) return;
    for (const std::string& entry : *m_unlockedItems)
        if (const std::optional<int> id = listedObjectId(entry)) m_unlockedIds.insert(*id);
}

void Model::login(std::function<void()> callback, bool disableUnlockList)
{
    const std::shared_ptr<LoginDialog> dialog = loginScrimRef();
    if (!dialog) {
        // The callback is dropped in this case and never runs.
        diagnostic("login was asked for before the login dialog exists");
        return;
    }
    dialog->show(std::move(callback), disableUnlockList);
}

void Model::setTextFieldFocus(bool value)
{
    m_textFieldFocus = value;
    // Each call starts its own timer. Writes at 0 ms and 1500 ms fall back at 2000 ms, only 500 ms
    // after the second one.
    Clock::instance().callLater(*this, TEXT_FIELD_FOCUS_MS, [this] { m_textFieldFocus = false; });
}

void Model::playSound(const std::string& label)
{
    // The test is case-sensitive and matches anywhere in the label: "tileOver" is silent,
    // "rollover" is not.
    if (label.find("Over") != std::string::npos || m_environment != FLAG_SHIP || m_mute) return;
    if (m_soundPlayer) m_soundPlayer(label);
}

}  // namespace qm
