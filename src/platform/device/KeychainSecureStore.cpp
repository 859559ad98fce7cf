/*
 * Puts each secret in memory first and then, when a session bus address is set, hands it to the
 * keyring through an asynchronous job. write() returns before the keyring answers. The answer only
 * updates the shared progress, from which keeping() reads.
 */
#include "platform/device/KeychainSecureStore.h"

#include <qt6keychain/keychain.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace qm {

KeychainSecureStore::KeychainSecureStore(std::string storeName) : m_storeName(std::move(storeName)) {}

bool KeychainSecureStore::keyringReachable()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

void KeychainSecureStore::write(const std::string& member, const std::string& value)
{
    m_memory.write(member, value);
    if (!keyringReachable()) {
        m_progress->keeping = Keeping::Memory;
        return;
    }
    m_progress->keeping = Keeping::Writing;
    // Only the newest write may report: if write 1 answers once write 2 has started, serial 1 no
    // longer matches and its answer is dropped.
    const int serial = ++m_progress->serial;
    auto* job = new QKeychain::WritePasswordJob(QString::fromStdString(m_storeName));
    job->setAutoDelete(true);
    // Without a keyring the job must fail rather than store the secret in plain text.
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(member));
    job->setTextData(QString::fromStdString(value));
    const std::weak_ptr<Progress> weak = m_progress;
    QObject::connect(job, &QKeychain::Job::finished, job, [weak, serial](QKeychain::Job* finished) {
        const std::shared_ptr<Progress> progress = weak.lock();
        if (!progress || serial != progress->serial) return;
        if (finished->error() == QKeychain::NoError) {
            progress->keeping = Keeping::Keyring;
            return;
        }
        progress->keeping = Keeping::Memory;
        std::cerr << "quillmoor: the keyring did not take the secret; it is kept for this run only\n";
    });
    job->start();
}

}  // namespace qm
