/*
 * Fetches the gallery of one login id, posts changed versions of it whole, and undoes local
 * changes the site refuses. A fetch sets the base, current and site lists to one document; a save
 * derives a new current list from the first two, and an overwrite replaces both. Saves that arrive
 * before the list is there wait in a queue that the fetch's answer either posts or fails. A serial
 * number ties each answer to its fetch, and lists are compared by pointer to tell whether a
 * refused one is still in use.
 */
#include "core/gallery/WebGallery.h"

#include "core/model/LoginId.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"

#include <iostream>
#include <utility>

namespace qm {

namespace {

constexpr int NOT_FOUND = 404;

void diagnostic(const char* what)
{
    std::cerr << "quillmoor: gallery: " << what << "\n";
}

// Replies may come after the gallery has gone (tests drop it between runs); they are then ignored.
template <class Call>
auto whileAlive(const ListenerOwner& owner, Call call)
{
    // The life token is taken now and tested when the reply comes, before `call` can touch the
    // `this` it captured.
    return [life = owner.lifeToken(), call = std::move(call)](const auto& value) {
        if (!life.expired()) call(value);
    };
}

bool holdsError(const pugi::xml_document& reply)
{
    // pugixml gives null nodes and empty text for whatever is missing, so a reply without a root
    // or an `error` child reads as no error.
    return *reply.document_element().child("error").text().get() != '\0';
}

}  // namespace

// With the prefix "g/" and the id "ann7" this gives "g/ann7.xml".
std::string WebGallery::fetchAddress(const std::string& prefix, const std::string& loginId)
{
    return prefix + LoginId::pathSegment(loginId) + ".xml";
}

// The state belongs to the followed id alone; asked about another id, it answers NotFetched even
// when a list is held.
WebGallery::FetchState WebGallery::fetchState(const std::string& loginId) const
{
    return loginId == m_loginId ? m_state : FetchState::NotFetched;
}

void WebGallery::fetch(const Addresses& addresses, const std::string& loginId, FetchCallback onDone)
{
    if (!LoginId::isValid(loginId)) {
        diagnostic("the login id is not a plain id; the gallery is not fetched");
        // The refusal is told through the clock, so the caller hears it after this call has
        // returned, as with an answer from the site.
        Clock::instance().callLater(*this, 0, [onDone = std::move(onDone)] {
            if (onDone) onDone(FETCH_ERROR + SendData::SECURITY_ERROR);
        });
        return;
    }
    // Must come before the callback is queued: a change of id fails everyone already waiting, and
    // would fail this caller too.
    followLoginId(loginId);
    if (onDone) m_fetchWaiters.push_back(std::move(onDone));
    fetchUnlessRunning(addresses);
}

void WebGallery::save(const Addresses& addresses, const std::string& loginId, const pugi::xml_node& character,
                      ReplyCallback onReply, FailureCallback onFailure)
{
    // A null node has an empty name in pugixml, so it is refused here as well.
    if (!LoginId::isValid(loginId) || character.name() != SavedList::ITEM) {
        diagnostic("a save without a plain login id or a character is not sent");
        failLater(std::move(onFailure), SendData::IO_ERROR);
        return;
    }
    // The save may wait for a fetch, so it keeps its own copy of the avatar instead of relying on
    // the caller's document.
    WaitingSave save{addresses.save, SharedXml::copyOf(character), std::move(onReply), std::move(onFailure)};
    // Any other state, a repeated fetch or a failed one included, sends the save through the
    // queue.
    if (fetchState(loginId) == FetchState::Fetched) {
        post(save);
        return;
    }
    followLoginId(loginId);
    m_waitingSaves.push_back(std::move(save));
    fetchUnlessRunning(addresses);
}

void WebGallery::overwrite(const Addresses& addresses, const std::string& loginId, const Document& list,
                           FailureCallback onFailure)
{
    // Unlike a save, an overwrite does not wait for a fetch: the caller's list would not be built
    // on what that fetch brings.
    if (!list || !SavedList::isSavedList(*list) || fetchState(loginId) != FetchState::Fetched) {
        diagnostic("a gallery change not based on a fetched gallery is not sent");
        failLater(std::move(onFailure), SendData::IO_ERROR);
        return;
    }
    const Document base = m_fromWebXML;
    // With the list as the base too, later saves append to its avatars and do not replace them.
    m_currentXML = m_fromWebXML = list;
    sendList(addresses.save, list, {}, [this, list, base, onFailure](const std::string& error) {
        diagnostic("the site did not store the changed gallery");
        // Runs after `listRefused` has dealt with the current list. The base goes back only while
        // it is still this very document, so a base set since then stays.
        if (m_fromWebXML == list) m_fromWebXML = base;
        if (onFailure) onFailure(error);
    });
}

// A new login id takes nothing of the previous one's lists; whoever waited for those hears a failure.
void WebGallery::followLoginId(const std::string& loginId)
{
    if (loginId == m_loginId) return;
    // Makes the answer in flight stale. If a fetch carries serial 2, a new id moves the count to 3
    // and its own fetch to 4; the answer carrying 2 then matches nothing and is dropped.
    ++m_fetchSerial;
    m_loginId = loginId;
    m_state = FetchState::NotFetched;
    m_fromWebXML = m_currentXML = m_siteList = nullptr;
    failWaiting(SendData::IO_ERROR);
}

void WebGallery::fetchUnlessRunning(const Addresses& addresses)
{
    if (m_state == FetchState::Fetching) return;
    // Set even when the address turns out to be empty, so that calls made before the delayed
    // failure join the queue and are failed with it.
    m_state = FetchState::Fetching;
    const std::uint64_t serial = ++m_fetchSerial;
    if (addresses.fetchPrefix.empty()) {
        diagnostic("the configuration names no gallery address");
        Clock::instance().callLater(*this, 0, [this, serial] {
            if (serial == m_fetchSerial) fetchFailed(SendData::IO_ERROR);
        });
        return;
    }
    // Loaded directly rather than through SendData: only here does the status matter, a 404 being no list.
    UrlLoader::loadText(
        *this, UrlRequest::get(fetchAddress(addresses.fetchPrefix, m_loginId)),
        [this, serial](const std::string& text) {
            if (serial == m_fetchSerial) fetchAnswered(text);
        },
        [this, serial](const LoadError& error) {
            if (serial != m_fetchSerial) return;
            if (error.kind == LoadError::Kind::Io && error.status == NOT_FOUND) {
                fetched(SavedList::empty());
                return;
            }
            fetchFailed(error.kind == LoadError::Kind::Security ? SendData::SECURITY_ERROR : SendData::IO_ERROR);
        });
}

// A user who never saved has no list on the site: an empty reply, or one without any element, is an empty
// gallery. Broken markup, or a document that is not a saved list, is a failed fetch.
void WebGallery::fetchAnswered(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // Tested before `!parsed`, because pugixml counts a document without an element as a parse
    // failure too.
    if (parsed.status == pugi::status_no_document_element) {
        fetched(SavedList::empty());
    } else if (!parsed || !SavedList::isSavedList(*document)) {
        fetchFailed(SendData::IO_ERROR);
    } else {
        fetched(document);
    }
}

// Saves that waited are posted before the fetch's callbacks run, so whoever shows the list then sees them.
void WebGallery::fetched(const Document& list)
{
    // The state and lists are set before anything is posted, since each save builds on them.
    // Waiting saves A and B over a list [X] are posted as [X, A] and then [X, A, B] when the names
    // differ. The queues are emptied first, so a callback that fetches or saves again does not
    // alter the vector being walked.
    m_state = FetchState::Fetched;
    m_fromWebXML = m_currentXML = m_siteList = list;
    for (const WaitingSave& save : std::exchange(m_waitingSaves, {})) post(save);
    for (const FetchCallback& onDone : std::exchange(m_fetchWaiters, {})) onDone(FETCH_SUCCESS);
}

// Failed does not block a retry: the next fetch or save starts a new request, as only Fetching
// holds one back.
void WebGallery::fetchFailed(const std::string& error)
{
    m_state = FetchState::Failed;
    failWaiting(error);
}

// A failed fetch is a failed save for every save that waited for it: none of them is posted.
void WebGallery::failWaiting(const std::string& error)
{
    for (const WaitingSave& save : std::exchange(m_waitingSaves, {})) {
        if (save.onFailure) save.onFailure(error);
    }
    for (const FetchCallback& onDone : std::exchange(m_fetchWaiters, {})) onDone(FETCH_ERROR + error);
}

void WebGallery::post(const WaitingSave& save)
{
    const Document list = SavedList::withSave(m_fromWebXML, m_currentXML, save.character.element());
    // Made current before sending, because a refusal looks for this pointer in `m_currentXML`. If
    // the fetched list has an "Ann", saving "Ann" twice keeps the fetched one and leaves one new
    // one, the later.
    m_currentXML = list;
    sendList(save.address, list, save.onReply, save.onFailure);
}

void WebGallery::sendList(const std::string& address, const Document& list, ReplyCallback onReply,
                          FailureCallback onFailure)
{
    if (address.empty()) {
        diagnostic("the configuration names no save address");
        // Refused like a failed request, so the list already made current is taken back here too.
        Clock::instance().callLater(*this, 0, [this, list, onFailure] {
            listRefused(list, SendData::IO_ERROR, onFailure);
        });
        return;
    }
    const UrlVariables variables{{"userID", m_loginId}, {"xml", SavedList::text(*list)}};
    SendData::send(address, variables,
                   whileAlive(*this, [this, list, onReply, onFailure](const SendData::Reply& reply) {
                       if (holdsError(*reply)) {
                           listRefused(list, SendData::IO_ERROR, onFailure);
                           return;
                       }
                       m_siteList = list;
                       if (onReply) onReply(reply);
                   }),
                   whileAlive(*this, [this, list, onFailure](const std::string& error) {
                       listRefused(list, error, onFailure);
                   }));
}

// Only the newest list is rolled back. If L1 and L2 are posted over L0 and L1 is refused, L2 stays
// current; if L2 is refused as well, the current list returns to L0.
void WebGallery::listRefused(const Document& list, const std::string& error, const FailureCallback& onFailure)
{
    if (m_currentXML == list) m_currentXML = m_siteList;
    if (onFailure) onFailure(error);
}

void WebGallery::failLater(FailureCallback onFailure, const std::string& error)
{
    Clock::instance().callLater(*this, 0, [onFailure = std::move(onFailure), error] {
        if (onFailure) onFailure(error);
    });
}

}  // namespace qm
