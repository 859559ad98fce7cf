/*
 * Takes a share's item from request to preview, driven by stage events, site replies and the
 * dialog's own closing. An ADD_UNLOCKED_ITEM event stores the item id; a signed-in user's request
 * goes out at once, while another user sees the dialog and the login callback sends it. A
 * successful add leads to a fetch of the whole list, whose reply queues the new ids in
 * `m_newObjects` and unlocks everything listed. Previews take ids from that queue one at a time,
 * and each reset of the dialog moves on to the next.
 */
#include "dialogs/UnlockScrim.h"

#include "core/catalogue/AssetManager.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"
#include "platform/net/FormEncoder.h"

#include <cmath>
#include <optional>

namespace qm {

namespace {

// The item a listed id names, shown on the body type being dressed when that body type has it.
CharacterItemPtr previewedItem(const std::string& id)
{
    // An id that yields no number gives no item. If the body type being dressed lacks the item,
    // the catalogue's own entry for the id is used, so the result may belong to another body type.
    const std::optional<int> objectId = Model::listedObjectId(id);
    if (!objectId) return nullptr;
    const AssetManager& catalogue = AssetManager::instance();
    if (CharacterItemPtr dressed = catalogue.sameItemOn(*objectId, Model::instance().bodyTypeId())) return dressed;
    return catalogue.getObjectById(*objectId);
}

}  // namespace

UnlockScrim::UnlockScrim()
    : DialogFrame({.section = SECTION,
                   .messageSize = 29,
                   .messageColor = TextLook::WHITE,
                   .buttons = {CLOSE_BUTTON, LOGIN_BUTTON}})
{
}

UnlockScrim::~UnlockScrim()
{
    if (m_character) m_character->destroy();
}

template <class Method>
auto UnlockScrim::whileAlive(Method method)
{
    // The wrapper holds only a weak pointer, so a pending request does not keep the dialog alive.
    // Locking it for the call keeps the dialog from being destroyed halfway through the method.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    return [self, method](const auto&... arguments) {
        if (const auto alive = self.lock()) (static_cast<UnlockScrim&>(*alive).*method)(arguments...);
    };
}

void UnlockScrim::onBuilt()
{
    Model& model = Model::instance();
    // shared_from_this() needs an owning shared pointer, which does not exist yet while the
    // constructor runs, so registration with the model waits until here.
    model.setUnlockScrimRef(std::static_pointer_cast<UnlockScrim>(shared_from_this()));
    stage()->addEventListener(SaveShareEvent::ADD_UNLOCKED_ITEM, this, &UnlockScrim::onAddUnlockedItem);
    styleLoginButton();
    showMessage(model.loggedIn() ? "introMessageLoggedIn" : "introMessage");
}

void UnlockScrim::styleLoginButton()
{
    const SizeObject style = Model::instance().appConfig().section(LOGIN_BUTTON_SECTION).sizeObject(LOGIN_BUTTON);
    const BasicBtnPtr login = button(LOGIN_BUTTON);
    login->setSizeObject(style);
    login->setBtnTitle(style.label);
}

// Every layout goes through here: the login button is hidden from the first layout after the sign-in on.
void UnlockScrim::showMessage(const std::string& key)
{
    button(LOGIN_BUTTON)->setVisible(!Model::instance().loggedIn());
    setMessage(configText(key));
}

void UnlockScrim::open()
{
    // The user may have signed in since the last layout, so the button is taken out and the dialog
    // drawn again before it is shown.
    if (Model::instance().loggedIn()) {
        button(LOGIN_BUTTON)->setDisable(true);
        button(LOGIN_BUTTON)->setVisible(false);
        draw();
    }
    show();
}

void UnlockScrim::onAddUnlockedItem(SaveShareEvent& event)
{
    // An avatar left from an earlier preview goes first; otherwise rowsHeight() would keep room
    // for it under the login invitation.
    dropPreview();
    m_itemToAdd = event.data().objid.value_or("");
    if (Model::instance().loggedIn()) {
        sendAdd();
        return;
    }
    showMessage("introMessage");
    open();
}

void UnlockScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON)
        hide();
    else if (name == LOGIN_BUTTON)
        logIn();
}

void UnlockScrim::logIn()
{
    // Disabled so that a second press cannot start another login; resetView() enables it again.
    // The callback sends whatever `m_itemToAdd` holds when it runs, so an event that arrives
    // during the login replaces the item.
    button(LOGIN_BUTTON)->setDisable(true);
    std::weak_ptr<DisplayObject> self = weak_from_this();
    Model::instance().login([self] {
        if (const auto alive = self.lock()) static_cast<UnlockScrim&>(*alive).sendAdd();
    }, true);
}

void UnlockScrim::sendAdd()
{
    // Encoding keeps characters such as & or = inside the id from being read as further query
    // parameters.
    const std::string address = config().address("addItem") + "?objid=" + FormEncoder::encodeComponent(m_itemToAdd);
    SendData::send(address, std::nullopt, whileAlive(&UnlockScrim::onAddReply), whileAlive(&UnlockScrim::onAddFailed));
}

void UnlockScrim::getUnlockedList()
{
    SendData::send(config().address("listItems"), std::nullopt, whileAlive(&UnlockScrim::onListReply));
}

void UnlockScrim::onAddReply(const SendData::Reply& reply)
{
    // A delivered reply is not yet a success: the root's `result` child must read exactly
    // "success". A missing element reads as empty text and takes the same path as a failed
    // request.
    if (std::string_view(reply->document_element().child("result").text().get()) == "success") {
        getUnlockedList();
        return;
    }
    onAddFailed(SendData::IO_ERROR);
}

void UnlockScrim::onAddFailed(const std::string&)
{
    showMessage("failMessage");
    open();
}

void UnlockScrim::onListReply(const SendData::Reply& reply)
{
    std::vector<std::string> ids;
    // Each list replaces the queue, so ids still waiting from an earlier reply are not previewed
    // twice.
    m_newObjects.clear();
    for (const pugi::xpath_node& found : reply->document_element().select_nodes(".//object")) {
        const pugi::xml_node object = found.node();
        ids.emplace_back(object.attribute("id").value());
        // The queue is consumed from its back, so the last new object in the reply is shown first.
        // With objects 11, 12 (new) and 13 (new) it holds 12 and 13; 13 is previewed now and 12
        // after the dialog closes.
        if (std::string_view(object.attribute("newAsset").value()) == "1") m_newObjects.push_back(ids.back());
    }
    if (!m_newObjects.empty()) {
        previewNext();
    } else {
        showMessage("alreadyUnlocked");
        // The list can also be fetched through getUnlockedList() while the dialog is closed, and
        // then there is nothing to hide.
        if (visible()) hide();
    }
    unlockListed(ids);
}

void UnlockScrim::unlockListed(const std::vector<std::string>& ids)
{
    // The model is updated before the event goes out, so a listener that asks the model already
    // finds the new list.
    Model::instance().setUnlockedItems(ids);
    SaveShareEvent complete(SaveShareEvent::UNLOCKED_ITEMS_LIST_COMPLETE, {.items = ids});
    sendOnStage(complete);
    for (const std::string& id : ids) {
        const std::optional<int> objectId = Model::listedObjectId(id);
        if (!objectId) continue;
        // One listed id can stand for several catalogue items, and each one that sameItems()
        // returns is unlocked, not just the one previewed.
        for (const CharacterItemPtr& item : AssetManager::instance().sameItems(*objectId)) item->setLocked(false);
    }
}

void UnlockScrim::onReset()
{
    // The view is reset first so that, with nothing left to preview, the dialog keeps its
    // introductory text and an enabled login button for the next opening.
    resetView();
    previewNext();
}

void UnlockScrim::resetView()
{
    showMessage("introMessage");
    button(LOGIN_BUTTON)->setDisable(false);
}

// Ids that name no item are stepped over in one go: each would only run the reset, which goes on with the next.
// While the dialog fades out the reset at its end goes on with the list, so nothing is taken from it here.
void UnlockScrim::previewNext()
{
    if (isFadingOut()) return;
    bool steppedOver = false;
    while (!m_newObjects.empty()) {
        // Copied, because pop_back() destroys the string in the queue.
        const std::string id = m_newObjects.back();
        m_newObjects.pop_back();
        if (const CharacterItemPtr item = previewedItem(id)) {
            showMessage("introMessageLoggedIn");
            preview(*item);
            return;
        }
        steppedOver = true;
    }
    // Reached only when the queue ran out without a preview. If ids were dropped on the way, the
    // view is put back as a reset would have done.
    if (steppedOver) resetView();
}

void UnlockScrim::preview(const CharacterItem& item)
{
    dropPreview();
    m_character = std::make_shared<Character>();
    // Transparent until previewLoaded(), so the avatar is not seen while its pictures are still
    // arriving.
    m_character->setAlpha(0);
    m_character->setBuilder(Model::instance().characterBuilder());
    // The avatar takes the item's body type, not the user's, since previewedItem() may have fallen
    // back to an item of another one.
    m_character->setBodyTypeId(item.bodyTypeId());
    addChild(m_character);
    m_character->setDefaultBody();
    m_character->addCharacterItem(item.category(), item.bodypart(), item.id(), true, false);
    m_character->refreshBitmap();
    // The bar goes up before the wait starts: a wait for pictures that are all there ends inside it.
    showBusyBar();
    draw();
    open();
    // The handler must be set before listening starts: if the wait ended at once without it, the
    // avatar would stay transparent and the bar would keep running.
    m_character->setAllAssetsLoadComplete(whileAlive(&UnlockScrim::previewLoaded));
    m_character->listenForAssetLoads();
}

void UnlockScrim::previewLoaded()
{
    // The preview may have been dropped while its pictures were loading.
    if (!m_character) return;
    m_character->refreshBitmap();
    m_character->setAlpha(1);
    dropBusyBar();
    draw();
}

void UnlockScrim::showBusyBar()
{
    if (!m_loaderBar) m_loaderBar = std::make_shared<LoaderBar>();
    m_loaderBar->play();
    addChild(m_loaderBar);
}

void UnlockScrim::dropBusyBar()
{
    if (!m_loaderBar) return;
    m_loaderBar->stop();
    removeChild(m_loaderBar.get());
    m_loaderBar.reset();
}

void UnlockScrim::dropPreview()
{
    dropBusyBar();
    if (!m_character) return;
    m_character->destroy();
    removeChild(m_character.get());
    m_character.reset();
}

double UnlockScrim::rowsHeight() const
{
    // The full height is reserved as soon as the avatar exists, so the panel keeps its size when
    // the pictures appear.
    return m_character ? PREVIEW_HEIGHT : 0;
}

void UnlockScrim::layOutRows(const Rectangle& panel, double top)
{
    (void)panel;
    const double stageWidth = stage() ? stage()->stageWidth() : 0;
    // `top` lies one margin below the message. With a message bottom of 200 and a margin of 10,
    // the avatar stands at 560 and the middle for the bar is (200 - 20 + 210 + 340) / 2 = 365, so
    // a bar 30 high is placed at 350.
    const double messageBottom = top - margin();
    if (m_character) m_character->setPosition(std::round(stageWidth / 2), messageBottom + PREVIEW_BASE);
    if (m_loaderBar) {
        const double middle = (messageBottom - BUSY_BAR_RISE + top + rowsHeight()) / 2;
        m_loaderBar->setPosition(std::round((stageWidth - m_loaderBar->width()) / 2),
                                 std::round(middle - m_loaderBar->height() / 2));
    }
}

}  // namespace qm
