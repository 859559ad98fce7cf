#pragma once

#include "platform/device/FileSaver.h"

#include <string>

namespace qm {

// The desktop's save-file dialog; a failed write is told to the user in a notice of its own.
class QtFileSaver : public FileSaver {
public:
    void offer(const Bytes& bytes, const std::string& defaultName, DoneHandler onDone) override;

    // Where the dialog opens: the sanitised name in the user's Pictures folder, or in the home folder when
    // there is none; never the program's working folder.
    static std::string startPath(const std::string& defaultName);
};

}  // namespace qm
