#pragma once

#include "platform/device/FileSaver.h"

namespace qm {

// The desktop's save-file dialog; a failed write is told to the user in a notice of its own.
class QtFileSaver : public FileSaver {
public:
    void offer(const Bytes& bytes, const std::string& defaultName, DoneHandler onDone) override;
};

}  // namespace qm
