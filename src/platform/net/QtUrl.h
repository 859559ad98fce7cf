#pragma once

#include <QUrl>

#include <string_view>

namespace qm {

// The one reading of an address text that the loader's checks and the network transport share, so the host a
// check decides on is the host the transport connects to: the text without the blanks around it, parsed in
// Qt's tolerant mode.
class QtUrl {
public:
    static QUrl parse(std::string_view text);
};

}  // namespace qm
