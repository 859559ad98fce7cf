/*
 * Gives device tests an install directory of their own, a stepped clock and ready-made bundle and
 * picture bytes. SetUp points UrlLoader at the empty directory; a test then writes files into it,
 * starts its loads and advances frames until they finish. TearDown resets the shared state and
 * deletes the directory.
 */
#include "core/device/DeviceFixture.h"

#include "platform/display/BitmapData.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "support/StageHarness.h"
#include "support/StageHarnessResets.h"

#include <fstream>

namespace qm {

namespace {

void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Writes the header, the index and then the picture data. Offsets count from the start of the
// file, so the index size must be known first: two entries with 16-character names take 2 x 34
// bytes, which puts the first picture at 16 + 68 = 84. Names are not checked, so tests can also
// build bundles with repeated or unusual names.
std::vector<std::uint8_t> bundleBytes(const std::vector<BundleEntry>& entries)
{
    std::uint64_t indexSize = 0;
    for (const BundleEntry& entry : entries) indexSize += 2 + entry.name.size() + 8 + 8;
    std::vector<std::uint8_t> out{'Q', 'M', 'B', 'U', 'N', 'D', 'L', 'E'};
    appendLittleEndian(out, 1, 4);
    appendLittleEndian(out, entries.size(), 4);
    std::uint64_t offset = out.size() + indexSize;
    for (const BundleEntry& entry : entries) {
        appendLittleEndian(out, entry.name.size(), 2);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        appendLittleEndian(out, offset, 8);
        appendLittleEndian(out, entry.bytes.size(), 8);
        offset += entry.bytes.size();
    }
    // The data must follow in the same order as the index, because the offsets were added up in
    // that order.
    for (const BundleEntry& entry : entries) out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    return out;
}

std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t argb)
{
    return BitmapData(width, height, true, argb).encodePng();
}

void DeviceFixture::SetUp()
{
    StageHarnessResets::runAll();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name in the path keep tests from sharing files.
    m_root = std::filesystem::path(StageHarness::outputPath("device")) / test->test_suite_name() / test->name();
    // Clears what an interrupted run may have left, so the test starts with an empty directory.
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
    UrlLoader::setResourceRoot(m_root.string());
}

void DeviceFixture::TearDown()
{
    // Shared state is reset before the files it may refer to are deleted.
    StageHarnessResets::runAll();
    std::filesystem::remove_all(m_root);
}

void DeviceFixture::writeFile(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const
{
    const std::filesystem::path path = m_root / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed assertion returns from this function only; the calling test carries on, marked as
    // failed.
    ASSERT_TRUE(out.good()) << path;
}

void DeviceFixture::writeFile(const std::string& relativePath, const std::string& text) const
{
    writeFile(relativePath, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The condition is tested before each frame and once more at the end, so no frame passes if it
// already holds. It may be called frames + 1 times and more than once after it turns true, so it
// should have no side effects.
bool DeviceFixture::runFramesUntil(const std::function<bool()>& done, int frames)
{
    for (int i = 0; i < frames && !done(); ++i) Clock::instance().advanceFrames(1);
    return done();
}

void DeviceFixture::runFrames(int frames)
{
    Clock::instance().advanceFrames(frames);
}

}  // namespace qm
