/*
 * Runs one load from address to callback. start() resolves the address, then either reads a local
 * file or starts a network exchange that reports back through the transport methods. Outcomes and
 * network progress are not delivered on the spot: they pass through later(), which queues them on
 * the Clock and checks again that the job and its owner are still there. m_settled means an
 * outcome has been chosen, m_done that it was delivered or the load was cancelled.
 */
#include "platform/net/LoadJob.h"

#include "platform/net/LoadRegistry.h"
#include "platform/net/NetTransport.h"
#include "platform/net/UrlTarget.h"
#include "platform/time/Clock.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

namespace qm {

namespace {

bool isTokenChar(unsigned char c)
{
    static constexpr std::string_view SEPARATORS = "()<>@,;:\\\"/[]?={} \t";
    return c > 32 && c < 127 && SEPARATORS.find(static_cast<char>(c)) == std::string_view::npos;
}

bool isSafeHeaderValue(const std::string& value)
{
    // The length is given because the set contains a NUL, at which a plain literal would end.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// A header that would end the header block or start another one must never reach the wire.
bool hasMalformedHeader(const UrlRequest& request)
{
    const auto bad = [](const UrlRequest::Header& header) {
        return header.first.empty() ||
               !std::all_of(header.first.begin(), header.first.end(),
                            [](char c) { return isTokenChar(static_cast<unsigned char>(c)); }) ||
               !isSafeHeaderValue(header.second);
    };
    return std::any_of(request.headers.begin(), request.headers.end(), bad) ||
           !isSafeHeaderValue(request.contentType);
}

}  // namespace

LoadJob::LoadJob(const ListenerOwner& owner, Callbacks callbacks, ByteLimit limit)
    : m_ownerLife(owner.lifeToken()), m_callbacks(std::move(callbacks)), m_limit(std::move(limit))
{
}

void LoadJob::start(const UrlRequest& request, const std::string& resourceRoot)
{
    const UrlTarget target = UrlTarget::resolve(request.url, resourceRoot);
    switch (target.kind) {
    case UrlTarget::Kind::Refused:
        settleWithError(LoadError::security(target.location));
        return;
    case UrlTarget::Kind::LocalFile:
        if (request.method == UrlRequest::Method::Post) {
            settleWithError(LoadError::io("a local file cannot take a POST"));
        } else {
            // Capturing this is sound because later() holds a shared pointer to the job while the
            // step runs.
            settle([this, path = target.location] { readFile(path); });
        }
        return;
    case UrlTarget::Kind::Network:
        if (hasMalformedHeader(request)) {
            settleWithError(LoadError::security("malformed header"));
        } else {
            // The transport gets only a weak pointer, so an exchange does not keep its job alive.
            // The job must already be owned by a shared_ptr here.
            m_exchange = NetTransport::current().start(request, weak_from_this());
        }
        return;
    }
}

void LoadJob::cancel()
{
    if (m_done) return;
    m_done = true;
    m_exchange.reset();
    // Comes last because the registry may hold the last reference to this job.
    LoadRegistry::instance().remove(this);
}

// Tells whether a transport report still matters, and cancels the load when the owner has gone.
bool LoadJob::isListening()
{
    if (m_settled || m_done) return false;
    if (isOwnerGone()) {
        cancel();
        return false;
    }
    return true;
}

void LoadJob::later(std::function<void()> step)
{
    // The weak capture lets the job go away while the step waits. Done and owner are checked when
    // the step runs, since either can change after it was queued.
    Clock::instance().callLater(m_clockOwner, 0, [self = weak_from_this(), step = std::move(step)] {
        const auto job = self.lock();
        if (!job || job->m_done) return;
        if (job->isOwnerGone()) {
            job->cancel();
            return;
        }
        step();
    });
}

void LoadJob::settle(std::function<void()> outcome)
{
    // Set now rather than at delivery, so that transport reports arriving in between are ignored.
    m_settled = true;
    later(std::move(outcome));
}

void LoadJob::settleWithError(LoadError error)
{
    settle([this, error = std::move(error)] { deliverError(error); });
}

void LoadJob::transportProgress(std::uint64_t loaded, std::optional<std::uint64_t> total)
{
    if (!isListening()) return;
    // An announced total above the limit ends the load at once, before that many bytes have
    // arrived.
    if (exceedsLimit(loaded) || (total && exceedsLimit(*total))) {
        m_exchange.reset();
        settleWithError(m_limit.tooLarge);
        return;
    }
    m_loaded = loaded;
    m_total = total;
    // Reports that arrive while a delivery is queued only update the stored numbers: three in a
    // row lead to one callback with the latest values.
    if (m_progressQueued || !m_callbacks.progress) return;
    m_progressQueued = true;
    later([this] { deliverProgress(); });
}

void LoadJob::transportReplied(TransportReply reply)
{
    if (!isListening()) return;
    // Tested before the size, so an error reply keeps its status and body even when the body
    // exceeds the limit.
    if (reply.status >= 400) {
        settleWithError(LoadError::io("HTTP status " + std::to_string(reply.status), reply.status,
                                      std::move(reply.body)));
    } else if (exceedsLimit(reply.body.size())) {
        settleWithError(m_limit.tooLarge);
    } else {
        settle([this, reply = std::move(reply)] { deliverReply(reply); });
    }
}

void LoadJob::transportFailed(LoadError error)
{
    if (!isListening()) return;
    settleWithError(std::move(error));
}

void LoadJob::deliverProgress()
{
    // Cleared before the callback, so a report that arrives during it can queue the next delivery.
    m_progressQueued = false;
    m_callbacks.progress(m_loaded, m_total);
}

void LoadJob::finish()
{
    m_done = true;
    m_exchange.reset();
    LoadRegistry::instance().remove(this);
}

// The callbacks are moved out first: finishing drops the registry's hold on the job, and a callback may start
// new loads or destroy its owner.
void LoadJob::deliverReply(const TransportReply& reply)
{
    const auto keepAlive = shared_from_this();
    Callbacks callbacks = std::move(m_callbacks);
    finish();
    // complete may return an error to say it cannot use the reply; the error callback then
    // receives it, so both can run for one load.
    if (const auto unusable = callbacks.complete(reply.body, reply.contentType)) {
        if (callbacks.error) callbacks.error(*unusable);
    }
}

void LoadJob::deliverError(const LoadError& error)
{
    const auto keepAlive = shared_from_this();
    Callbacks callbacks = std::move(m_callbacks);
    finish();
    if (callbacks.error) callbacks.error(error);
}

void LoadJob::readFile(const std::string& path)
{
    const QString filePath = QString::fromStdString(path);
    if (!QFileInfo(filePath).isFile()) {
        deliverError(LoadError::io("no such file"));
        return;
    }
    QFile file(filePath);
    const auto size = static_cast<std::uint64_t>(file.size());
    // The size is compared before the file is opened, so a file over the limit is never read into
    // memory.
    if (exceedsLimit(size)) {
        deliverError(m_limit.tooLarge);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        deliverError(LoadError::io("cannot read the file"));
        return;
    }
    const QByteArray data = file.readAll();
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    if (m_callbacks.progress) {
        m_callbacks.progress(bytes.size(), bytes.size());
        // The progress callback may have cancelled the load or destroyed the owner, and in both
        // cases the reply must not be delivered.
        if (!m_done && isOwnerGone()) cancel();
        if (m_done) return;
    }
    // Status 0 marks a reply without an HTTP answer.
    deliverReply(TransportReply{0, bytes, {}});
}

}  // namespace qm
