/*
 * Checks that a token stays in the store's memory, and out of files and logs, when no keyring can
 * take it. The fixture points the home, configuration and data folders to a private folder, which
 * is searched after each write. One test removes the session bus address and the other names a bus
 * that does not exist; both must end in the Memory state. The write is answered through the event
 * loop, so the tests let that run before they look.
 */
#include "platform/device/FakePrivateStorage.h"
#include "platform/device/KeychainSecureStore.h"
#include "support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace qm {

namespace {

const std::string TOKEN = "?access_token=EAAGm0PX4ZCpsBA-secret-of-the-test";

// The user's home, configuration and data folders are the test's own, so any file the store made would be
// found there.
class KeychainSecureStoreTest : public ::testing::Test {
protected:
    KeychainSecureStoreTest()
    {
        // The bus address is saved as well, though the constructor leaves it alone, because the
        // tests change it.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DBUS_SESSION_BUS_ADDRESS"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("HOME", m_home.folder().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_home.folder() + "/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home.folder() + "/.local/share").c_str(), 1);
    }
    ~KeychainSecureStoreTest() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    bool tokenInAnyFile() const
    {
        // Reads each regular file whole and as binary, so the token is found wherever it stands in
        // the file.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home.folder())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), {});
            if (content.find("secret-of-the-test") != std::string::npos) return true;
        }
        return false;
    }

private:
    // Built before the constructor body runs, so its folder exists by the time HOME is set to it.
    FakePrivateStorage m_home;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace

TEST_F(KeychainSecureStoreTest, WithoutASessionBusTheTokenStaysInMemoryOnly)
{
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    KeychainSecureStore store("quillmoor.facebook");
    store.write("accessToken", TOKEN);
    // Gives a late answer or a late file a few frames to appear before the checks.
    EventLoopWait::frames(3);
    EXPECT_EQ(store.keeping(), KeychainSecureStore::Keeping::Memory);
    EXPECT_EQ(store.memory().value("accessToken"), TOKEN);
    EXPECT_FALSE(tokenInAnyFile());
}

TEST_F(KeychainSecureStoreTest, AKeyringThatCannotBeReachedLeavesTheTokenInMemoryAndNoPlainFile)
{
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillmoor-test-bus", 1);
    KeychainSecureStore store("quillmoor.facebook");
    testing::internal::CaptureStderr();
    store.write("accessToken", TOKEN);
    // Writing is the state while the answer is awaited; leaving it, to whatever state, ends the
    // wait.
    const bool answered =
        EventLoopWait::until([&store] { return store.keeping() != KeychainSecureStore::Keeping::Writing; });
    // Taken before the assertion below, which would leave the test with the capture still running.
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered);
    EXPECT_EQ(store.keeping(), KeychainSecureStore::Keeping::Memory);
    EXPECT_EQ(store.memory().value("accessToken"), TOKEN);
    EXPECT_EQ(said.find("secret-of-the-test"), std::string::npos) << "the token is never logged";
    EXPECT_FALSE(tokenInAnyFile());
}

}  // namespace qm
