// The device save file: its bytes read at start. A file that reads gives its list back after a save of that
// list; a file that does not is kept aside, once, before the first save replaces it, and never read as a list.
#include "core/gallery/SavedList.h"
#include "platform/device/DeviceSaveFile.h"
#include "support/FuzzInput.h"

#include <string>
#include <vector>

namespace {

using namespace qm;

// The file in memory: what the disk holds, and how often it was kept aside.
class MemorySaveFile : public DeviceSaveFile {
public:
    explicit MemorySaveFile(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    int setAsideCount() const { return m_setAside; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

protected:
    Load loadBytes(std::vector<std::uint8_t>& bytes) override
    {
        bytes = m_bytes;
        return Load::Loaded;
    }
    std::string location() const override { return "memory"; }
    bool setAside(std::string& keptAt, std::string&) override
    {
        ++m_setAside;
        keptAt = "memory-aside";
        return true;
    }
    bool storeBytes(const std::vector<std::uint8_t>& bytes, std::string&) override
    {
        m_bytes = bytes;
        return true;
    }

private:
    std::vector<std::uint8_t> m_bytes;
    int m_setAside = 0;
};

// Saves the text and reads the file again: it must give the same list.
void checkRoundTrip(MemorySaveFile& file, const std::string& listText)
{
    if (!file.write(listText)) __builtin_trap();
    const DeviceSaveFile::Reading again = file.read();
    if (again.state != DeviceSaveFile::State::Read || SavedList::text(*again.list) != listText) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes = FuzzInput(data, size).bytes();
    MemorySaveFile file(bytes);
    const DeviceSaveFile::Reading reading = file.read();
    if (reading.state == DeviceSaveFile::State::Read) {
        if (!reading.list || !SavedList::isSavedList(*reading.list)) __builtin_trap();
        checkRoundTrip(file, SavedList::text(*reading.list));
        if (file.setAsideCount() != 0) __builtin_trap();
        return 0;
    }
    if (reading.list || file.unreadableKeptAt().empty()) __builtin_trap();
    const std::string fresh = SavedList::text(*SavedList::empty());
    if (!file.write(fresh) || file.setAsideCount() != 1 || file.unreadableKeptAt() != "memory-aside")
        __builtin_trap();
    checkRoundTrip(file, fresh);
    if (file.setAsideCount() != 1) __builtin_trap();
    return 0;
}
