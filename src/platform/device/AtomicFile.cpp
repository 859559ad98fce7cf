/*
 * Puts files in place through POSIX calls so that a reader finds either no new file or a complete
 * one. The usual path is writeTemporary() and then replace(), which overwrites the target, or
 * publishNew(), which refuses a taken name. Both paths flush the data before the name appears and
 * the folder after it. keepAs() gives an existing file a second name, and falls back to copying
 * its bytes. Errors are turned into text from errno, so each message has to be made before the
 * clean-up calls that could change it.
 */
#include "platform/device/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace qm {

namespace {

std::string failure(const std::string& step)
{
    return step + ": " + std::strerror(errno);
}

bool writeFully(int fd, const std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // write() may take fewer bytes than asked: if 60000 of 100000 go out, the next round
        // offers the remaining 40000.
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool copyBytes(int from, int to)
{
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeFully(to, buffer, static_cast<std::size_t>(got))) return false;
    }
}

// Once a file has its name the step is done: a folder that will not flush only leaves its entry less sure to
// survive a power cut, which is said but does not undo the step.
void flushFolderOf(const std::string& path)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string error;
    if (fd < 0) error = failure("open folder");
    else if (::fsync(fd) != 0) error = failure("flush folder");
    if (fd >= 0) ::close(fd);
    if (!error.empty())
        std::cerr << "quillmoor: " << path << " is in place, but its folder was not flushed (" << error << ")\n";
}

// The copy is made under its own name at once (never over a file already there) and flushed before it counts.
AtomicFile::Kept copyNew(const std::string& sourcePath, const std::string& copyPath, std::string& error)
{
    const int from = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        // A missing source is an answer of its own, and `error` is left untouched.
        if (errno == ENOENT) return AtomicFile::Kept::SourceMissing;
        error = failure("open");
        return AtomicFile::Kept::Failed;
    }
    const int to = ::open(copyPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                          static_cast<mode_t>(AtomicFile::PRIVATE_MODE));
    if (to < 0) {
        // errno is kept here because the close below may overwrite it.
        const bool taken = errno == EEXIST;
        error = failure("create copy");
        ::close(from);
        return taken ? AtomicFile::Kept::NameTaken : AtomicFile::Kept::Failed;
    }
    bool ok = copyBytes(from, to) && ::fsync(to) == 0;
    if (!ok) error = failure("copy");
    // A late write error can surface at close, so it counts as a failure, but it does not replace
    // an earlier message.
    if (::close(to) != 0 && ok) {
        error = failure("close copy");
        ok = false;
    }
    ::close(from);
    if (!ok) {
        ::unlink(copyPath.c_str());
        return AtomicFile::Kept::Failed;
    }
    flushFolderOf(copyPath);
    return AtomicFile::Kept::Kept;
}

}  // namespace

bool AtomicFile::writeTemporary(const std::string& temporaryPath, const std::vector<std::uint8_t>& bytes,
                                std::string& error, unsigned mode)
{
    ::unlink(temporaryPath.c_str());
    // O_EXCL refuses a name that exists, which is why a stale file is unlinked first.
    const int fd = ::open(temporaryPath.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        error = failure("create");
        return false;
    }
    bool ok = writeFully(fd, bytes.data(), bytes.size());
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
    // rename() swaps the target in one step, so a reader sees the old file or the new one. It
    // works only within one file system, hence a temporary file beside the target.
    if (::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        error = failure("rename");
        ::unlink(temporaryPath.c_str());
        return false;
    }
    flushFolderOf(targetPath);
    return true;
}

bool AtomicFile::publishNew(const std::string& temporaryPath, const std::string& targetPath, bool& exists,
                            std::string& error)
{
    exists = false;
    // link() fails on an existing name instead of replacing it, so the check and the creation are
    // one step and two writers cannot both win. On failure the temporary file stays, unlike in
    // replace(), and remains the caller's to remove.
    if (::link(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        exists = errno == EEXIST;
        error = failure("link");
        return false;
    }
    ::unlink(temporaryPath.c_str());
    flushFolderOf(targetPath);
    return true;
}

AtomicFile::Kept AtomicFile::keepAs(const std::string& sourcePath, const std::string& copyPath, std::string& error)
{
    // After a link both names share one file: a later replace() of the source leaves the copy as
    // it was, but writing into the source in place would change both.
    if (::link(sourcePath.c_str(), copyPath.c_str()) == 0) {
        flushFolderOf(copyPath);
        return Kept::Kept;
    }
    // Other failures, a missing source among them, go on to copyNew(), which sorts them out.
    if (errno == EEXIST) {
        error = failure("link");
        return Kept::NameTaken;
    }
    // No hard links on this file system, or none allowed to this file: its bytes are copied instead.
    return copyNew(sourcePath, copyPath, error);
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
        // The limit is checked after each block of up to 65536 bytes, so `bytes` can pass it by
        // less than one block. A file of exactly `limit` bytes is accepted. After a failed read or
        // an exceeded limit, `bytes` still holds what was read, so the caller must go by the
        // result.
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
