/*
 * Gives the save file tests a private storage folder, and helpers that turn names into list text
 * and a reading back into names. Other helpers read, write and list raw files, so a test can check
 * the disk without going through the save file class.
 */
#pragma once

#include "platform/device/DesktopSaveFile.h"
#include "platform/device/FakePrivateStorage.h"
#include "platform/device/SaveFileRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm {

// A private storage folder of the test's own, with the save file in it, and saved lists made of names.
class SaveFileFixture : public ::testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;
    using Names = std::vector<std::string>;

    // Names are put in as they are, so they must not hold quotes, ampersands or angle brackets. No
    // names give "<characters></characters>".
    static std::string listOf(const Names& names)
    {
        std::string text = "<characters>";
        for (const std::string& name : names) text += "<character name=\"" + name + "\" bodytype=\"1\"/>";
        return text + "</characters>";
    }
    static Names namesIn(const DeviceSaveFile::Reading& reading)
    {
        Names names;
        // A reading without a list gives no names, just like an empty list; check its state to
        // tell them apart.
        if (!reading.list) return names;
        for (const pugi::xml_node& character : reading.list->document_element().children("character")) {
            names.emplace_back(character.attribute("name").value());
        }
        return names;
    }
    static Bytes fileBytes(const std::string& path)
    {
        // A file that cannot be opened reads as no bytes.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void putFile(const std::string& path, const Bytes& bytes)
    {
        // Replaces what the file held; its folder must exist.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> filesInStorage() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_storage.folder())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, so sorting makes the result comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::string& folder() const { return m_storage.folder(); }
    std::string savePath() const { return folder() + "/" + DeviceSaveFile::FILE_NAME; }

private:
    FakePrivateStorage m_storage;
};

}  // namespace qm
