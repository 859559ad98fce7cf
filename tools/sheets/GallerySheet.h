#pragma once

#include "platform/display/Stage.h"

#include <string>
#include <vector>

namespace qm {

// The gallery of one environment with a few saved avatars (one of a body type the catalogue lacks, one with a
// name too long for the screen), for people to look at: built on the shipped content and drawn once every
// avatar's pictures have come.
class GallerySheet {
public:
    explicit GallerySheet(Stage& stage);

    // False when the shipped content does not load or the pictures do not come.
    bool build(const std::string& environment);

private:
    Stage& m_stage;
};

}  // namespace qm
