/*
 * Plays the server's side of one request: each answer goes to the listener only while the request
 * is open. The listener is held weakly, so answers to a loader that no longer exists are dropped.
 */
#include "platform/net/FakeRequest.h"

namespace qm {

FakeRequest::FakeRequest(UrlRequest request, std::weak_ptr<TransportListener> listener)
    : m_request(std::move(request)), m_listener(std::move(listener))
{
}

std::shared_ptr<TransportListener> FakeRequest::openListener() const
{
    return isOpen() ? m_listener.lock() : nullptr;
}

void FakeRequest::progress(std::uint64_t loaded, std::optional<std::uint64_t> total)
{
    if (const auto listener = openListener()) listener->transportProgress(loaded, total);
}

void FakeRequest::reply(int status, std::vector<std::uint8_t> body, std::string contentType)
{
    // Fetched before m_answered is set, since openListener() returns null from then on. The flag
    // is set before the call so that a listener dropping its exchange while it handles the answer
    // does not mark the request aborted.
    const auto listener = openListener();
    m_answered = true;
    if (listener) listener->transportReplied(TransportReply{status, std::move(body), std::move(contentType)});
}

void FakeRequest::reply(int status, std::string_view body, std::string contentType)
{
    reply(status, std::vector<std::uint8_t>(body.begin(), body.end()), std::move(contentType));
}

void FakeRequest::fail(LoadError error)
{
    const auto listener = openListener();
    m_answered = true;
    if (listener) listener->transportFailed(std::move(error));
}

void FakeRequest::abort()
{
    if (!m_answered) m_aborted = true;
}

}  // namespace qm
