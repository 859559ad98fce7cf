#include "platform/device/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace qm {

namespace {

std::string failure(const std::string& step)
{
    return step + ": " + std::strerror(errno);
}

bool writeFully(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool syncFolderOf(const std::string& path, std::string& error)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = failure("open folder");
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) error = failure("flush folder");
    ::close(fd);
    return synced;
}

}  // namespace

bool AtomicFile::writeTemporary(const std::string& temporaryPath, const std::vector<std::uint8_t>& bytes,
                                std::string& error, unsigned mode)
{
    ::unlink(temporaryPath.c_str());
    const int fd = ::open(temporaryPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        error = failure("create");
        return false;
    }
    bool ok = writeFully(fd, bytes);
    if (!ok) error = failure("write");
    if (ok && ::fsync(fd) != 0) {
        error = failure("flush");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = failure("close");
        ok = false;
    }
    if (!ok) ::unlink(temporaryPath.c_str());
    return ok;
}

bool AtomicFile::replace(const std::string& temporaryPath, const std::string& targetPath, std::string& error)
{
    if (::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        error = failure("rename");
        ::unlink(temporaryPath.c_str());
        return false;
    }
    return syncFolderOf(targetPath, error);
}

bool AtomicFile::publishNew(const std::string& temporaryPath, const std::string& targetPath, bool& exists,
                            std::string& error)
{
    exists = false;
    if (::link(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        exists = errno == EEXIST;
        error = failure("link");
        return false;
    }
    ::unlink(temporaryPath.c_str());
    return syncFolderOf(targetPath, error);
}

bool AtomicFile::readAll(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    std::uint8_t buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() > limit) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

void AtomicFile::remove(const std::string& path)
{
    ::unlink(path.c_str());
}

}  // namespace qm
