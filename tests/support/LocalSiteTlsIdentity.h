#pragma once

namespace qm {

// A self-signed identity for 127.0.0.1 that no trust store knows: the local test site serves TLS with it so
// that tests can see an untrusted certificate refused.
class LocalSiteTlsIdentity {
public:
    static const char* certificatePem();
    static const char* privateKeyPem();
};

}  // namespace qm
