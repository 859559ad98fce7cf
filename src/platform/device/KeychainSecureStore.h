#pragma once

#include "platform/device/MemorySecureStore.h"

#include <memory>
#include <string>

namespace qm {

// The secret store of a desktop: the user's keyring (the Secret Service or KWallet, through the session bus),
// under one store name. Every member is also held in memory for the run; without a keyring, or when it
// refuses, that is all, and a secret never goes to a plain file.
class KeychainSecureStore : public SecureStore {
public:
    enum class Keeping { Memory, Writing, Keyring };

    explicit KeychainSecureStore(std::string storeName);

    void write(const std::string& member, const std::string& value) override;
    // Where the last write went.
    Keeping keeping() const { return m_progress->keeping; }
    const MemorySecureStore& memory() const { return m_memory; }
    static bool keyringReachable();

private:
    std::string m_storeName;
    MemorySecureStore m_memory;
    // Shared with the keyring's answer, which may come after the store is gone.
    struct Progress {
        Keeping keeping = Keeping::Memory;
        int serial = 0;
    };
    std::shared_ptr<Progress> m_progress = std::make_shared<Progress>();
};

}  // namespace qm
