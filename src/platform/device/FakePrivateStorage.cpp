/*
 * Makes a temporary folder for one storage object and removes it with that object.
 */
#include "platform/device/FakePrivateStorage.h"

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qm {

FakePrivateStorage::FakePrivateStorage()
{
    // mkdtemp writes the final name over the X's in place, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-storage-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    assert(made && "a temporary folder can be made");
    m_folder = made ? made : "";
}

FakePrivateStorage::~FakePrivateStorage()
{
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

}  // namespace qm
