#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Writing a file so that it appears whole or not at all: the bytes go to a temporary file beside it, which
// is flushed to the disk and then renamed or linked into place. A failure leaves what was there and says why.
class AtomicFile {
public:
    static constexpr unsigned PRIVATE_MODE = 0600;

    // Writes `bytes` to `temporaryPath` (a stale one from an interrupted run replaced) and flushes it; false
    // with `error` set when any step fails, and no temporary file is left.
    static bool writeTemporary(const std::string& temporaryPath, const std::vector<std::uint8_t>& bytes,
                               std::string& error, unsigned mode = PRIVATE_MODE);
    enum class Kept { Kept, SourceMissing, NameTaken, Failed };

    // Renames the temporary file over `targetPath` and flushes the folder. Once renamed the file is in place,
    // so a folder that does not flush is logged and the answer is still true.
    static bool replace(const std::string& temporaryPath, const std::string& targetPath, std::string& error);
    // Links the temporary file in as `targetPath` only when no such file exists, then removes the temporary
    // name; false with `exists` set when the name is taken.
    static bool publishNew(const std::string& temporaryPath, const std::string& targetPath, bool& exists,
                           std::string& error);
    // Keeps the file at `sourcePath` also as `copyPath`, a name not yet taken: a hard link, or a flushed copy
    // where no link can be made. The source is left as it is.
    static Kept keepAs(const std::string& sourcePath, const std::string& copyPath, std::string& error);
    // The whole content of a file; false when it cannot be opened or read.
    static bool readAll(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit);
    static void remove(const std::string& path);
};

}  // namespace qm
