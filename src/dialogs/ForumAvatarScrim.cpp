/*
 * Makes one picture of the avatar for each configured expression and uploads them all.
 * `makePicture()` dresses a separate avatar and waits for its assets, `pictureReady()` encodes and
 * uploads the result and schedules the next picture, and the replies are counted until each upload
 * has answered. Pictures are made one after another, but uploads may overlap, since the next
 * picture does not wait for a reply. `m_run` numbers the runs: callbacks carry the number they
 * started with and do nothing once it has moved on.
 */
#include "dialogs/ForumAvatarScrim.h"

#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/net/UrlLoader.h"

#include <algorithm>

namespace qm {

ForumAvatarScrim::ForumAvatarScrim()
    : DialogFrame({.section = SECTION,
                   .messageSize = 29,
                   .messageColor = TextLook::WHITE,
                   .buttons = {CLOSE_BUTTON, UPLOAD_BUTTON}})
{
}

ForumAvatarScrim::~ForumAvatarScrim()
{
    m_avatar->destroy();
}

std::string ForumAvatarScrim::expressionPicture(const pugi::xml_node& character, int position)
{
    const ConfigReader config = Model::instance().appConfig();
    const pugi::xml_node section = config.node(SECTION);
    const auto expressions = section.children("expression");
    const auto count = static_cast<int>(std::distance(expressions.begin(), expressions.end()));
    // Positions count from 0, so three expressions allow 0 to 2; outside that range the address is
    // empty.
    if (position < 0 || position >= count) return {};
    const pugi::xml_node expression = *std::next(expressions.begin(), position);
    // The body type is a folder: with body type 2 and a `fileBase` of "smile", the address ends in
    // "2/smile.png".
    return config.address("imageBasePath/" + ConfigReader::ENVIRONMENT_STEP) +
           config.address(SECTION + "/assetLocation") + std::to_string(CharacterXml::readBodyType(character)) + "/" +
           expression.attribute("fileBase").value() + ".png";
}

void ForumAvatarScrim::onBuilt()
{
    stage()->addEventListener(SaveShareEvent::FORUM_AVATAR, this, &ForumAvatarScrim::onOpen);
}

void ForumAvatarScrim::onOpen(SaveShareEvent&)
{
    show();
}

void ForumAvatarScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON) {
        // Ended before hiding, so replies still under way can no longer change the message or the
        // button.
        endRun();
        hide();
    } else if (name == UPLOAD_BUTTON) {
        setMessage(configText("actionMessage"));
        button(UPLOAD_BUTTON)->setDisable(true);
        startRun();
    }
}

void ForumAvatarScrim::startRun()
{
    // The run number moves on before the counters are cleared; otherwise a late reply of the
    // previous run would be counted in this one.
    endRun();
    m_avatar->setBuilder(Model::instance().characterBuilder());
    const auto expressions = config().node("").children("expression");
    m_total = static_cast<int>(std::distance(expressions.begin(), expressions.end()));
    m_next = 0;
    m_replies = 0;
    m_successes = 0;
    m_pending.clear();
    // Without an expression there is nothing to upload, and no reply would ever end the run.
    if (m_total == 0) {
        finish("errorMessage");
        return;
    }
    makePicture();
}

void ForumAvatarScrim::endRun()
{
    ++m_run;
    // The number alone would make the scheduled picture and the asset callback harmless;
    // cancelling and clearing them also spares the work.
    m_nextPicture.cancel();
    m_avatar->setAllAssetsLoadComplete({});
}

void ForumAvatarScrim::makePicture()
{
    const CharacterPtr visible = Model::instance().character();
    if (!visible || !visible->characterData() || !m_avatar->builder()) {
        finish("errorMessage");
        return;
    }
    // A copy of its own: the visible avatar may change while the picture is made.
    auto xml = std::make_shared<pugi::xml_document>();
    xml->reset(*visible->characterData());
    // Moved on as soon as a picture is begun, so `pictureReady()` can compare it with the total:
    // with three expressions it is 3 after position 2, and no further picture follows.
    const int position = m_next++;
    const pugi::xml_node character = xml->document_element();
    m_avatar->setCharacterData(xml);
    // The avatar's id carries the position through the wait; `pictureReady()` reads it back to
    // address the upload.
    m_avatar->setId(position);
    m_avatar->setBodyTypeId(CharacterXml::readBodyType(character));
    const CharacterItemPtr item = expressionItem(character, position);
    const std::uint64_t run = m_run;
    m_avatar->setAllAssetsLoadComplete([this, run] { pictureReady(run); });
    m_avatar->setCharacterItemDirect(item);
    // Kept before the wait: the wait can end inside it when every picture is there already.
    m_avatar->setExtraItem(item);
    m_avatar->listenForAssetLoads();
    // Loading starts last, when the handler is set and the avatar is listening, so a load that
    // finishes at once is still noticed.
    item->loadAssets();
}

CharacterItemPtr ForumAvatarScrim::expressionItem(const pugi::xml_node& character, int position) const
{
    const auto& ids = AssetManager::instance().categoryIds();
    const auto expressionId = ids.find(CharacterBuilder::EXPRESSION);
    auto item = std::make_shared<CharacterItem>();
    // A catalogue without an expression category gives category id 0 instead of stopping the run.
    item->config(CharacterBuilder::EXPRESSION, CharacterBuilder::EXPRESSION, -1, -1,
                 expressionId == ids.end() ? 0 : expressionId->second);
    item->addAsset(CharacterAssetFields{.url = expressionPicture(character, position),
                                        .objectId = -1,
                                        .zIndex = EXPRESSION_Z,
                                        .isTintable = false,
                                        .tintGroup = 0,
                                        .color = 0});
    return item;
}

void ForumAvatarScrim::pictureReady(std::uint64_t run)
{
    if (run != m_run) return;
    m_avatar->refreshBitmap(true, m_avatar->extraItem());
    const BitmapPtr& snapshot = m_avatar->snapshot();
    // A missing snapshot gives an empty body that is uploaded all the same. Skipping it would
    // leave the run one reply short of `m_total`, and it would not end.
    std::vector<std::uint8_t> png = snapshot && snapshot->bitmapData() ? snapshot->bitmapData()->encodePng()
                                                                       : std::vector<std::uint8_t>{};
    const int position = m_avatar->id();
    // The whole request is kept, bytes included, so a retry sends the same picture without making
    // it again.
    m_pending.push_back({position,
                         UrlRequest::rawPost(uploadAddress(position), "application/octet-stream", std::move(png),
                                             {{"Content-type", "application/octet-stream"}}),
                         0});
    upload(run, m_pending.back());
    // On a later tick, so the avatar has finished with this picture before the next one is made.
    if (m_next < m_total) m_nextPicture = Clock::instance().callLater(*this, 0, [this, run] {
        if (run == m_run) makePicture();
    });
}

std::string ForumAvatarScrim::uploadAddress(int position) const
{
    // The service's numbers start at 1: position 0 is sent as `emotion=1`.
    return config().address("uploadService") + "?emotion=" + std::to_string(position + 1);
}

void ForumAvatarScrim::upload(std::uint64_t run, const PendingUpload& entry)
{
    // The callback takes the position by value, not the entry: a later `push_back` may move the
    // vector's elements while this upload is still running.
    const int position = entry.position;
    UrlLoader::loadText(
        *this, entry.request, [this, run](const std::string& text) { onReply(run, text); },
        // A refused start (security error) is a failure like any other: it is retried, and it ends the run.
        [this, run, position](const LoadError&) { onUploadFailed(run, position); });
}

bool ForumAvatarScrim::answeredWithSuccess(const std::string& text)
{
    pugi::xml_document reply;
    if (!reply.load_buffer(text.data(), text.size())) return false;
    // The comparison is exact, and a missing `result` reads as empty text:
    // `<reply><result>success</result></reply>` passes, anything else in that element is a
    // refusal.
    return std::string_view(reply.document_element().child("result").text().get()) == "success";
}

void ForumAvatarScrim::onReply(std::uint64_t run, const std::string& text)
{
    if (run != m_run) return;
    // Refusals count as replies too and are not retried. With three uploads of which one is
    // refused, the third reply gives 3 replies and 2 successes, and the run ends with the error
    // message.
    ++m_replies;
    if (answeredWithSuccess(text)) ++m_successes;
    if (m_replies == m_total) finish(m_successes == m_total ? "uploadCompleteMessage" : "errorMessage");
}

void ForumAvatarScrim::onUploadFailed(std::uint64_t run, int position)
{
    if (run != m_run) return;
    const auto entry = std::find_if(m_pending.begin(), m_pending.end(),
                                    [position](const PendingUpload& each) { return each.position == position; });
    // Each entry has its own count, so one upload is started at most `MAX_RETRIES` + 1 times
    // whatever the others do.
    if (entry != m_pending.end() && entry->retries < MAX_RETRIES) {
        ++entry->retries;
        upload(run, *entry);
        return;
    }
    // The upload given up adds no reply, so `m_replies` stays below `m_total` and later replies of
    // this run cannot replace the error with a success message.
    finish("errorMessage");
}

void ForumAvatarScrim::finish(const std::string& messageKey)
{
    button(UPLOAD_BUTTON)->setVisible(false);
    setMessage(configText(messageKey));
}

}  // namespace qm
