#pragma once

#include "platform/device/PrivateStorage.h"

namespace qm {

// A private storage of its own for a test: a fresh temporary folder, removed with everything in it when the
// storage goes.
class FakePrivateStorage : public PrivateStorage {
public:
    FakePrivateStorage();
    ~FakePrivateStorage() override;
    FakePrivateStorage(const FakePrivateStorage&) = delete;
    FakePrivateStorage& operator=(const FakePrivateStorage&) = delete;

    const std::string& folder() const override { return m_folder; }

private:
    std::string m_folder;
};

}  // namespace qm
