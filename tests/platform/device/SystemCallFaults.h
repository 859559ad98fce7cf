#pragma once

namespace qm {

// Faults the file system of a test can be made to have, which a test run cannot bring about otherwise (it may
// run as root, on a file system that has everything): every call behaves as usual until a test asks.
class SystemCallFaults {
public:
    // Hard links refused, as on a file system without them or for a file the user may not link.
    static void refuseLinks(bool refused);
    // Flushing a folder fails, as on a storage that has gone away.
    static void failFolderFlushes(bool failing);

    static bool linksRefused();
    static bool folderFlushesFail();
};

// Puts every fault back on its way out of a test.
class ScopedSystemCallFaults {
public:
    ScopedSystemCallFaults() = default;
    ScopedSystemCallFaults(const ScopedSystemCallFaults&) = delete;
    ScopedSystemCallFaults& operator=(const ScopedSystemCallFaults&) = delete;
    ~ScopedSystemCallFaults()
    {
        SystemCallFaults::refuseLinks(false);
        SystemCallFaults::failFolderFlushes(false);
    }
};

}  // namespace qm
