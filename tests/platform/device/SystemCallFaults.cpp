#include "SystemCallFaults.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qm {

namespace {

std::atomic<bool> s_linksRefused{false};
std::atomic<bool> s_folderFlushesFail{false};

}  // namespace

void SystemCallFaults::refuseLinks(bool refused)
{
    s_linksRefused = refused;
}

void SystemCallFaults::failFolderFlushes(bool failing)
{
    s_folderFlushesFail = failing;
}

bool SystemCallFaults::linksRefused()
{
    return s_linksRefused;
}

bool SystemCallFaults::folderFlushesFail()
{
    return s_folderFlushesFail;
}

}  // namespace qm

// This test program's own link and fsync stand in front of the C library's for the code it links, and pass
// every call on to the kernel unless a fault is asked for.
extern "C" int link(const char* from, const char* to) noexcept
{
    if (qm::SystemCallFaults::linksRefused()) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int fsync(int fd)
{
    struct stat info {};
    if (qm::SystemCallFaults::folderFlushesFail() && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
