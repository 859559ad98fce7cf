#pragma once

#include "core/model/BindableModel.h"
#include "core/startup/ConfigReader.h"
#include "core/gallery/WebGallery.h"
#include "core/net/SendData.h"

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace qm {

class Character;
class CharacterBuilder;
class ColorPicker;
class ColorPickerScrim;
class DisplayObject;
class LoginDialog;
class UnlockDialog;

// The one shared state of the application: the environment, the configuration and site data, the sign-in
// state, the references by which components reach each other, the picker pages, the flags of the save flow
// and, on the web, the saved gallery on the site. It also decides which interface sounds play. The
// properties are plain fields; none of them is announced through the bindable model.
class Model : public BindableModel {
    class ConstructionToken;

public:
    static inline const std::string FLAG_SHIP = "flagShip";
    static inline const std::string MOBILE_SITE = "mobileSite";
    static inline const std::string MOBILE_APP = "mobileApp";
    static constexpr double TEXT_FIELD_FOCUS_MS = 2000;

    using Document = std::shared_ptr<const pugi::xml_document>;
    using SaveCallBack = SendData::SuccessCallback;
    using SaveCallBackError = SendData::ErrorCallback;
    using SoundPlayer = std::function<void(const std::string& label)>;
    using PageList = std::vector<std::weak_ptr<DisplayObject>>;

    // Only instance() can make the token.
    explicit Model(const ConstructionToken&);
    static Model& instance();
    // Drops the one model, so the next instance() starts afresh (tests); its pending requests answer no one.
    static void reset();

    // "flagShip", "mobileSite" or "mobileApp"; any other value, the empty one included, runs as "flagShip".
    const std::string& environment() const { return m_environment; }
    void setEnvironment(const std::string& environment);

    // Setting it gives the catalogue this model's environment and the picture base of `imageBasePath/<env>`,
    // so the environment is set first.
    const Document& appConfigXML() const { return m_appConfigXML; }
    void setAppConfigXML(Document document);
    // The configuration read in this model's environment.
    ConfigReader appConfig() const;

    const Document& siteDataXML() const { return m_siteDataXML; }
    void setSiteDataXML(Document document) { m_siteDataXML = std::move(document); }

    // Signing in (web) fetches the saved gallery of `qmLoginId` unless it is fetched or on its way.
    bool loggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool value);
    // The id comes from the site and becomes part of addresses: one that is not a plain id (letters, digits,
    // '-', '_') is refused, the old one kept and false returned.
    const std::string& qmLoginId() const { return m_qmLoginId; }
    bool setQmLoginId(const std::string& id);

    // Components are held weakly: a reference never keeps one alive, and one that has gone reads as none.
    std::shared_ptr<LoginDialog> loginScrimRef() const { return m_loginScrimRef.lock(); }
    void setLoginScrimRef(const std::shared_ptr<LoginDialog>& dialog) { m_loginScrimRef = dialog; }
    std::shared_ptr<UnlockDialog> unlockScrimRef() const { return m_unlockScrimRef.lock(); }
    void setUnlockScrimRef(const std::shared_ptr<UnlockDialog>& dialog) { m_unlockScrimRef = dialog; }
    std::shared_ptr<Character> character() const { return m_character.lock(); }
    void setCharacter(const std::shared_ptr<Character>& avatar) { m_character = avatar; }
    std::shared_ptr<ColorPicker> colorPicker() const { return m_colorPicker.lock(); }
    void setColorPicker(const std::shared_ptr<ColorPicker>& picker) { m_colorPicker = picker; }
    std::shared_ptr<ColorPickerScrim> colorPickerScrim() const { return m_colorPickerScrim.lock(); }
    void setColorPickerScrim(const std::shared_ptr<ColorPickerScrim>& screen) { m_colorPickerScrim = screen; }
    // The one compositor is kept here for the run.
    const std::shared_ptr<CharacterBuilder>& characterBuilder() const { return m_characterBuilder; }
    void setCharacterBuilder(std::shared_ptr<CharacterBuilder> builder) { m_characterBuilder = std::move(builder); }

    // The object ids unlocked for the signed-in user, in the site's order; none until the site answered.
    const std::optional<std::vector<std::string>>& unlockedItems() const { return m_unlockedItems; }
    void setUnlockedItems(std::optional<std::vector<std::string>> items);
    // The object a listed id names: the id read as a plain number; none for any other text.
    static std::optional<int> listedObjectId(const std::string& id);
    // Whether the list names the id as a plain number; every tile asks, so this is a set lookup.
    bool isUnlocked(int objectId) const { return m_unlockedIds.count(objectId) != 0; }

    int bodyTypeId() const { return m_bodyTypeId; }
    void setBodyTypeId(int id) { m_bodyTypeId = id; }
    int currentCategoryID() const { return m_currentCategoryID; }
    void setCurrentCategoryID(int id) { m_currentCategoryID = id; }

    // The picker pages of each body type, in page order.
    const std::vector<PageList>& categories() const { return m_categories; }
    // Appends the page to the body type's list; a body type's list is made when its first page comes, so
    // body types come in order from 0. One further ahead is refused (false): it would be filed under the
    // wrong index.
    bool addCategory(int bodyTypeId, const std::shared_ptr<DisplayObject>& page);
    // None when out of range or gone.
    std::shared_ptr<DisplayObject> getCategory(int bodyTypeId, int pageIndex) const;

    // Site data lookups by a category's `id`.
    std::string getCategoryTitle(int id) const;
    std::string getNPCategoryTitle(int id) const;
    // False only for "0" and "false"; a missing attribute or category gives true.
    bool getGridMode(int id) const;
    bool getModeTogglable(int id) const;
    std::string getCharacterDataPath() const;

    bool saveComplete() const { return m_saveComplete; }
    void setSaveComplete(bool value) { m_saveComplete = value; }
    const std::optional<std::string>& saveNextOperation() const { return m_saveNextOperation; }
    void setSaveNextOperation(std::optional<std::string> operation) { m_saveNextOperation = std::move(operation); }
    // Answer every later web save, once set.
    void setSaveCallBack(SaveCallBack callback) { m_saveCallBack = std::move(callback); }
    void setSaveCallBackError(SaveCallBackError callback) { m_saveCallBackError = std::move(callback); }

    // The web list a new save is appended to; flows set it from currentXML when they start.
    const Document& fromWebXML() const { return m_gallery.fromWebXML(); }
    void setFromWebXML(Document list) { m_gallery.setFromWebXML(std::move(list)); }
    // The web list the gallery shows and that was last sent.
    const Document& currentXML() const { return m_gallery.currentXML(); }
    void setCurrentXML(Document list) { m_gallery.setCurrentXML(std::move(list)); }
    WebGallery::FetchState galleryState() const { return m_gallery.fetchState(m_qmLoginId); }

    // The gallery fetch; `callback` hears "success" or the error text.
    void getCharacterXMLFromWeb(const std::string& loginId, WebGallery::FetchCallback callback);
    // The web save of one `character` element, answered through saveCallBack or saveCallBackError.
    void toSaveXML(const pugi::xml_node& character);
    // The web overwrite with a whole saved list (after a deletion): it becomes the current list and the base
    // at once; a refusal or a failure puts both back and calls `onFailure` with the error text.
    void toSaveXMLData(const Document& list, SaveCallBackError onFailure = {});

    // Opens the login dialog, which calls `callback` after a sign-in.
    void login(std::function<void()> callback, bool disableUnlockList = false);

    bool mute() const { return m_mute; }
    void setMute(bool value) { m_mute = value; }
    // Every write falls back to false 2 seconds later; a later write does not postpone an earlier fall-back.
    bool textFieldFocus() const { return m_textFieldFocus; }
    void setTextFieldFocus(bool value);

    // Plays an interface sound: only on "flagShip", only when not muted, never one whose label has "Over".
    void playSound(const std::string& label);
    // Who plays the sounds: the sound bank until replaced; none plays nothing.
    void setSoundPlayer(SoundPlayer player) { m_soundPlayer = std::move(player); }

private:
    WebGallery::Addresses galleryAddresses() const;
    pugi::xml_node siteCategory(const char* element, int id) const;
    void fetchAfterSignIn();

    std::string m_environment = FLAG_SHIP;
    Document m_appConfigXML;
    Document m_siteDataXML;
    bool m_loggedIn = false;
    std::string m_qmLoginId;
    std::weak_ptr<LoginDialog> m_loginScrimRef;
    std::weak_ptr<UnlockDialog> m_unlockScrimRef;
    std::weak_ptr<Character> m_character;
    std::weak_ptr<ColorPicker> m_colorPicker;
    std::weak_ptr<ColorPickerScrim> m_colorPickerScrim;
    std::shared_ptr<CharacterBuilder> m_characterBuilder;
    std::optional<std::vector<std::string>> m_unlockedItems;
    std::unordered_set<int> m_unlockedIds;
    int m_bodyTypeId = 0;
    int m_currentCategoryID = 0;
    std::vector<PageList> m_categories;
    bool m_saveComplete = false;
    std::optional<std::string> m_saveNextOperation;
    SaveCallBack m_saveCallBack;
    SaveCallBackError m_saveCallBackError;
    WebGallery m_gallery;
    bool m_mute = false;
    bool m_textFieldFocus = false;
    SoundPlayer m_soundPlayer;
};

}  // namespace qm
