#pragma once

#include <string>

namespace qm {

// Where the program's resources (xml/, images/, fonts/, art/, sounds/) are when no root is given: the data
// folder next to the executable, as the build lays it out.
class InstallDirectory {
public:
    static std::string defaultPath();
};

}  // namespace qm
