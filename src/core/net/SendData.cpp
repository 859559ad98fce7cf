/*
 * Each request gets a number, and its callbacks wait under that number in one process-wide list
 * until an answer, an error or a reset takes the entry out. The loader's callbacks carry just the
 * number, so one that comes after its entry has gone finds nothing and does nothing. A reply text
 * goes through the XML parse and then to the success callback; a failed load, a refused password
 * and broken markup end in the error callback.
 */
#include "core/net/SendData.h"

#include "core/net/CleartextPolicy.h"
#include "platform/display/ListenerOwner.h"
#include "platform/net/LoadHandle.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace qm {

namespace {

struct PendingRequest {
    std::uint64_t id = 0;
    LoadHandle load;
    SendData::SuccessCallback onSuccess;
    SendData::ErrorCallback onError;
};

struct SendDataState {
    // Replaced on reset, which drops every load and delayed call registered under the old one.
    std::unique_ptr<ListenerOwner> owner = std::make_unique<ListenerOwner>();
    std::vector<PendingRequest> pending;
    // Not set back by reset(), so a number from before a reset can never match a newer request.
    std::uint64_t nextId = 1;
};

SendDataState& state()
{
    static SendDataState instance;
    return instance;
}

// Removes the entry before its callback runs, so a callback that sends again finds a consistent list.
std::optional<PendingRequest> takeRequest(std::uint64_t id)
{
    auto& pending = state().pending;
    const auto found = std::find_if(pending.begin(), pending.end(), [id](const auto& entry) { return entry.id == id; });
    // The request was answered or forgotten already; the callers treat this as nothing to do.
    if (found == pending.end()) return std::nullopt;
    PendingRequest entry = std::move(*found);
    pending.erase(found);
    return entry;
}

void answerError(std::uint64_t id, const std::string& error)
{
    const auto entry = takeRequest(id);
    if (entry && entry->onError) entry->onError(error);
}

// Text without any element is a document without elements; broken markup is no document at all.
std::optional<SendData::Reply> parsedReply(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // The result converts to true only when the whole parse succeeded.
    if (result) return document;
    if (result.status != pugi::status_no_document_element) return std::nullopt;
    // The reply "ok" has no element and ends here: the emptied document goes to the success
    // callback, not the error callback.
    document->reset();
    return document;
}

// Parses before taking the entry, because answerError() has to find it still in the list. "<a>"
// without its end tag fails the parse and becomes IO_ERROR.
void answerText(std::uint64_t id, const std::string& text)
{
    const std::optional<SendData::Reply> reply = parsedReply(text);
    if (!reply) {
        answerError(id, SendData::IO_ERROR);
        return;
    }
    const auto entry = takeRequest(id);
    if (entry && entry->onSuccess) entry->onSuccess(*reply);
}

// Exact, case-sensitive match on the variable name; a password sent under another name is not
// noticed here.
bool carriesPassword(const UrlVariables& variables)
{
    return std::any_of(variables.begin(), variables.end(), [](const auto& pair) { return pair.first == "pswd"; });
}

}  // namespace

void SendData::send(const std::string& address, std::optional<UrlVariables> variables, SuccessCallback onSuccess,
                    ErrorCallback onError)
{
    SendDataState& shared = state();
    const std::uint64_t id = shared.nextId++;
    // Listed before anything is started, so whichever callback comes finds the entry. The load
    // handle stays empty until the end of send().
    shared.pending.push_back({id, {}, std::move(onSuccess), std::move(onError)});

    // The refusal goes through a delayed call of 0, so the caller gets its error after send() has
    // returned, as with a real load.
    if (variables && carriesPassword(*variables) && !CleartextPolicy::mayCarryPassword(address)) {
        Clock::instance().callLater(*shared.owner, 0, [id] { answerError(id, SECURITY_ERROR); });
        return;
    }
    // The test is for the presence of variables, not their number: an empty set still makes a
    // POST.
    UrlRequest request = variables ? UrlRequest::formPost(address, *variables) : UrlRequest::get(address);
    // Every request to the site carries its session cookie.
    request.mayRedirectTo = CleartextPolicy::forwardingCheck(
        address, variables && carriesPassword(*variables) ? CleartextPolicy::Carries::Password
                                                          : CleartextPolicy::Carries::Session);
    LoadHandle load = UrlLoader::loadText(
        *shared.owner, request, [id](const std::string& text) { answerText(id, text); },
        [id](const LoadError& error) {
            answerError(id, error.kind == LoadError::Kind::Security ? SECURITY_ERROR : IO_ERROR);
        });
    // Searched for again by number, since the entry may have gone or moved within the vector while
    // the load was being started.
    const auto entry = std::find_if(shared.pending.begin(), shared.pending.end(),
                                    [id](const auto& pending) { return pending.id == id; });
    if (entry != shared.pending.end()) entry->load = std::move(load);
}

std::size_t SendData::pendingCount()
{
    return state().pending.size();
}

void SendData::reset()
{
    SendDataState& shared = state();
    // Loads are cancelled while their handles still exist; clearing the list then destroys the
    // callbacks without running them.
    for (PendingRequest& entry : shared.pending) entry.load.cancel();
    shared.pending.clear();
    shared.owner = std::make_unique<ListenerOwner>();
}

}  // namespace qm
