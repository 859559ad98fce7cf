#pragma once

#include "core/gallery/SavedList.h"
#include "core/net/SendData.h"
#include "core/util/SharedXml.h"
#include "platform/display/ListenerOwner.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// The signed-in user's saved gallery on the show's site: the fetch, the save and the overwrite, and the lists
// they keep. The site stores every list it receives whole, so nothing is posted that is not built on a list
// fetched for the same login id: a save waits for a fetch in flight, or starts one, and fails when it fails.
class WebGallery : public ListenerOwner {
public:
    using Document = SavedList::Document;
    // "success", or the error text below followed by "io error" or "security error".
    using FetchCallback = std::function<void(const std::string& result)>;
    using ReplyCallback = SendData::SuccessCallback;
    using FailureCallback = SendData::ErrorCallback;

    static inline const std::string FETCH_SUCCESS = "success";
    static inline const std::string FETCH_ERROR = "Model.getCharacterXMLFromWebError Error: ";

    enum class FetchState { NotFetched, Fetching, Fetched, Failed };

    // Where the site keeps the galleries, as the configuration names them when a request starts.
    struct Addresses {
        std::string fetchPrefix;
        std::string save;
    };

    // GET of the prefix, the login id and ".xml"; a reply that is a saved list becomes both lists, and so does
    // an empty list when the site has none for the id (404, an empty reply, one without elements). While a
    // fetch for the same id is in flight no second one is sent: the callback hears the answer of that one.
    void fetch(const Addresses& addresses, const std::string& loginId, FetchCallback onDone);
    // Posts the current list with the character added (SavedList::withSave) and makes it current at once. A
    // reply whose `error` child holds text is a failure; a failure puts back the list the site last confirmed.
    void save(const Addresses& addresses, const std::string& loginId, const pugi::xml_node& character,
              ReplyCallback onReply, FailureCallback onFailure);
    // Posts the list in place of the site's and makes it both the current list and the base at once; refused
    // unless the gallery of this id has been fetched. A refusal or a failure puts both lists back and is told
    // to `onFailure`, so that no one goes on believing the site holds the list.
    void overwrite(const Addresses& addresses, const std::string& loginId, const Document& list,
                   FailureCallback onFailure = {});

    FetchState fetchState(const std::string& loginId) const;

    const Document& fromWebXML() const { return m_fromWebXML; }
    void setFromWebXML(Document list) { m_fromWebXML = std::move(list); }
    const Document& currentXML() const { return m_currentXML; }
    void setCurrentXML(Document list) { m_currentXML = std::move(list); }

    static std::string fetchAddress(const std::string& prefix, const std::string& loginId);

private:
    struct WaitingSave {
        std::string address;
        SharedXml character;
        ReplyCallback onReply;
        FailureCallback onFailure;
    };

    void followLoginId(const std::string& loginId);
    void fetchUnlessRunning(const Addresses& addresses);
    void fetchAnswered(const std::string& text);
    void fetched(const Document& list);
    void fetchFailed(const std::string& error);
    void failWaiting(const std::string& error);
    void post(const WaitingSave& save);
    void sendList(const std::string& address, const Document& list, ReplyCallback onReply,
                  FailureCallback onFailure);
    void listRefused(const Document& list, const std::string& error, const FailureCallback& onFailure);
    void failLater(FailureCallback onFailure, const std::string& error);

    std::string m_loginId;
    FetchState m_state = FetchState::NotFetched;
    // Tells the answer of the fetch in flight from one given up when the login id changed.
    std::uint64_t m_fetchSerial = 0;
    std::vector<FetchCallback> m_fetchWaiters;
    std::vector<WaitingSave> m_waitingSaves;
    Document m_fromWebXML;
    Document m_currentXML;
    // The list the site holds as far as its answers tell: the last one fetched or stored.
    Document m_siteList;
};

}  // namespace qm
