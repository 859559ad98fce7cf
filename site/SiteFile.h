#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The files the site's services keep: each is written whole beside its place and renamed over it, so a failed
// write never costs what was stored and a reader never sees half a file.
class SiteFile {
public:
    // Makes the folder when it is missing. False when the file could not be written.
    static bool replace(const std::filesystem::path& path, std::string_view bytes);
    // The same for bytes held as requests and pictures hold them.
    static bool replace(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
    // None when the file is missing or cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);
};

}  // namespace qm
