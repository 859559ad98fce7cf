#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// Offers bytes to the user as a file: asks where to put them (from inside the user's click) and writes them
// there atomically, so a failed write never leaves a half file behind. The program has one; tests install a fake.
class FileSaver {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
    enum class Outcome { Saved, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Cancelled;
        std::string path;     // where the file went, when saved
        std::string message;  // why it failed
    };
    using DoneHandler = std::function<void(const Result& result)>;

    virtual ~FileSaver();

    // `defaultName` is offered after sanitisedName(); onDone runs once with the outcome.
    virtual void offer(const Bytes& bytes, const std::string& defaultName, DoneHandler onDone) = 0;

    // The saver of the run (the desktop's file dialog unless one was installed).
    static FileSaver& instance();
    static void install(std::shared_ptr<FileSaver> saver);
    static void reset();

    // A bare file name: no folder separators, control characters or leading dots; "download" when nothing is left.
    static std::string sanitisedName(const std::string& name);
    // Writes through a temporary file in the target's folder, then renames it over the target.
    static Result writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace qm
