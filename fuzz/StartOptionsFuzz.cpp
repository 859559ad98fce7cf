// Start options: the command line, one argument per line of the input.
#include "platform/host/StartOptions.h"
#include "support/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    std::string error;
    const std::optional<StartOptions> options = StartOptions::parse(FuzzInput(data, size).split('\n'), error);
    // A refusal always says why; what is taken keeps the stage inside its limits.
    if (!options && error.empty()) __builtin_trap();
    if (options && !options->helpRequested &&
        (options->stageWidth <= 0 || options->stageHeight <= 0 || options->stageWidth > StartOptions::MAX_STAGE_SIDE ||
         options->stageHeight > StartOptions::MAX_STAGE_SIDE))
        __builtin_trap();
    return 0;
}
