/*
 * Checks where DesktopPrivateStorage puts its folder, which permissions it gets and what happens
 * when it can't be made. The fixture points the process environment at a temporary folder, so the
 * default location falls inside it, and puts the old values back at the end. Paths in the tests
 * are built with in(), relative to that folder.
 */
#include "platform/device/DesktopPrivateStorage.h"
#include "platform/device/FakePrivateStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qm {

namespace {

namespace fs = std::filesystem;

// Runs each test with a data directory and no storage variable of the test's own.
class DesktopPrivateStorageTest : public ::testing::Test {
protected:
    DesktopPrivateStorageTest()
    {
        // Both variables are remembered before either is changed, as the destructor can restore no
        // more than what was read here.
        remember("XDG_DATA_HOME");
        remember(DesktopPrivateStorage::VARIABLE);
        ::setenv("XDG_DATA_HOME", (m_home.folder() + "/data").c_str(), 1);
        ::unsetenv(DesktopPrivateStorage::VARIABLE.c_str());
    }
    ~DesktopPrivateStorageTest() override
    {
        for (const auto& [name, value] : m_saved) {
            // A variable that was unset is removed again, which differs from setting it to an
            // empty text.
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    std::string in(const std::string& path) const { return m_home.folder() + "/" + path; }

private:
    void remember(const std::string& name)
    {
        const char* value = std::getenv(name.c_str());
        // Copies the text at once, because a later setenv may invalidate the pointer from getenv.
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    FakePrivateStorage m_home;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

fs::perms permissionsOf(const std::string& path)
{
    // The mask drops the set-id and sticky bits. A new folder may inherit set-group-id from its
    // parent, and 02750 would then not equal 0750.
    return fs::status(path).permissions() & fs::perms::all;
}

}  // namespace

TEST_F(DesktopPrivateStorageTest, ByDefaultItIsAPrivateQuillmoorFolderInTheUsersDataDirectory)
{
    std::string error;
    const auto storage = DesktopPrivateStorage::open(std::nullopt, error);
    ASSERT_TRUE(storage) << error;
    EXPECT_EQ(storage->folder(), in("data/quillmoor"));
    EXPECT_TRUE(fs::is_directory(storage->folder()));
    // The owner has full rights and nobody else has any, which is mode 0700.
    EXPECT_EQ(permissionsOf(storage->folder()), fs::perms::owner_all);
}

TEST_F(DesktopPrivateStorageTest, TheOptionWinsOverTheVariableWhichWinsOverTheDefault)
{
    ::setenv(DesktopPrivateStorage::VARIABLE.c_str(), in("by-variable").c_str(), 1);
    EXPECT_EQ(DesktopPrivateStorage::location(std::nullopt), in("by-variable"));
    EXPECT_EQ(DesktopPrivateStorage::location(in("by-option")), in("by-option"));
    std::string error;
    // Neither by-option nor deeper is there yet, so open has to make the parent as well.
    const auto storage = DesktopPrivateStorage::open(in("by-option/deeper"), error);
    ASSERT_TRUE(storage) << error;
    EXPECT_EQ(permissionsOf(in("by-option/deeper")), fs::perms::owner_all);
    // Asking for a location makes no folder, and the variable's folder stays unmade when the
    // option wins.
    EXPECT_FALSE(fs::exists(in("by-variable")));
}

TEST_F(DesktopPrivateStorageTest, AFolderThatIsThereKeepsItsPermissions)
{
    fs::create_directories(in("shared"));
    // Sets the mode outright, since the one given at creation depends on the umask. 0750 differs
    // from the 0700 of a new folder, so a change by open would show.
    fs::permissions(in("shared"), fs::perms(0750), fs::perm_options::replace);
    std::string error;
    ASSERT_TRUE(DesktopPrivateStorage::open(in("shared"), error));
    EXPECT_EQ(permissionsOf(in("shared")), fs::perms(0750));
}

TEST_F(DesktopPrivateStorageTest, AFolderThatCannotBeMadeIsAnErrorThatSaysWhere)
{
    // A plain file as the parent makes creating the folder impossible.
    std::ofstream(in("a-file")) << "x";
    std::string error;
    EXPECT_FALSE(DesktopPrivateStorage::open(in("a-file/quillmoor"), error));
    EXPECT_NE(error.find(in("a-file/quillmoor")), std::string::npos) << error;
}

}  // namespace qm
