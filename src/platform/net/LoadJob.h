#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/net/TransportExchange.h"
#include "platform/net/TransportListener.h"
#include "platform/net/UrlLoader.h"

#include <functional>
#include <memory>
#include <optional>

namespace qm {

// One load from start to outcome. The transport reports whenever the event loop lets it; the job passes each
// report on to the caller on a later tick of the clock, only while the caller's owner lives, and gives the
// exchange up as soon as it learns that the owner is gone.
class LoadJob : public TransportListener, public std::enable_shared_from_this<LoadJob> {
public:
    // Hands a good reply to the caller, or says why its body is not usable after all.
    using Completion = std::function<std::optional<LoadError>(const std::vector<std::uint8_t>& body,
                                                              const std::string& contentType)>;
    struct Callbacks {
        Completion complete;
        UrlLoader::ErrorHandler error;
        UrlLoader::ProgressHandler progress;
    };
    // The longest body the caller takes, and what a longer one fails with.
    struct ByteLimit {
        std::uint64_t maxBytes = 0;
        LoadError tooLarge;
    };

    LoadJob(const ListenerOwner& owner, Callbacks callbacks, ByteLimit limit);

    void start(const UrlRequest& request, const std::string& resourceRoot);
    void cancel();
    bool isPending() const { return !m_done; }
    bool isOwnerGone() const { return m_ownerLife.expired(); }

    void transportProgress(std::uint64_t loaded, std::optional<std::uint64_t> total) override;
    void transportReplied(TransportReply reply) override;
    void transportFailed(LoadError error) override;

private:
    // Runs `step` on a later clock tick unless the job is over by then; cancels it if the owner has gone.
    void later(std::function<void()> step);
    // False when nothing more may be reported; cancels the job when that is because the owner has gone.
    bool isListening();
    void settle(std::function<void()> outcome);
    void settleWithError(LoadError error);
    void deliverProgress();
    void deliverReply(const TransportReply& reply);
    void deliverError(const LoadError& error);
    void readFile(const std::string& path);
    bool exceedsLimit(std::uint64_t bytes) const { return bytes > m_limit.maxBytes; }
    void finish();

    std::weak_ptr<const void> m_ownerLife;
    Callbacks m_callbacks;
    ByteLimit m_limit;
    std::unique_ptr<TransportExchange> m_exchange;
    ListenerOwner m_clockOwner;
    // Settled: the outcome is known and queued. Done: delivered or cancelled; nothing runs any more.
    bool m_settled = false;
    bool m_done = false;
    bool m_progressQueued = false;
    std::uint64_t m_loaded = 0;
    std::optional<std::uint64_t> m_total;
};

}  // namespace qm
