#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// One named entry of a picture bundle fixture.
struct BundleEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The bytes of a picture bundle file in the documented layout, entries in the order given.
std::vector<std::uint8_t> bundleBytes(const std::vector<BundleEntry>& entries);
// A PNG of one colour.
std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t argb);

// A fresh world for each test, with an empty install directory of its own as the resource root.
class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file below the install directory, making its folders.
    void writeFile(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const;
    void writeFile(const std::string& relativePath, const std::string& text) const;
    // Runs the clock until `done` holds or `frames` frames have passed; whether it held.
    static bool runFramesUntil(const std::function<bool()>& done, int frames = 30);
    // For what must not happen: runs the clock for that many frames.
    static void runFrames(int frames);

    std::filesystem::path m_root;
};

}  // namespace qm
