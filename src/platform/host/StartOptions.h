#pragma once

#include "platform/display/DecodedPictureCache.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// What the command line asks for: the main module's start parameters, the install directory and the stage.
struct StartOptions {
    static constexpr int MAX_STAGE_SIDE = 4096;
    static constexpr int WIDE_STAGE_WIDTH = 990;
    static constexpr int WIDE_STAGE_HEIGHT = 600;
    static constexpr int TALL_STAGE_WIDTH = 480;
    static constexpr int TALL_STAGE_HEIGHT = 800;
    static constexpr std::size_t MAX_PICTURE_MEMORY_MIB = 65536;

    // The environment: "flagShip", "mobileSite" or "mobileApp".
    std::string browser = "flagShip";
    // The configuration file; empty leaves the main module's default.
    std::string localAppConfig;
    // The install directory; empty means the data folder next to the executable.
    std::string root;
    // The device version's private storage folder; empty means the user's data folder.
    std::string dataDir;
    int stageWidth = WIDE_STAGE_WIDTH;
    int stageHeight = WIDE_STAGE_HEIGHT;
    // How much the decoded pictures kept ready to draw may take, in MiB.
    std::size_t pictureMemoryMiB = DecodedPictureCache::DEFAULT_BUDGET / DecodedPictureCache::MIB;
    // A developer's check: write the first frames as a PNG there and quit.
    std::string screenshotPath;
    bool helpRequested = false;

    // The arguments after the program name; nothing, with `error` set, when one of them is not understood.
    static std::optional<StartOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string usage();
};

}  // namespace qm
