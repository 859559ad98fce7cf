// Art: an SVG art document read by the art library and its symbol drawn at two scales. A symbol it makes has
// at least one frame, and a jump to any frame lands on one of them.
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/media/ArtLibrary.h"
#include "platform/media/ArtSymbol.h"
#include "support/FuzzInput.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string SYMBOL = "FuzzArt";
constexpr int CANVAS_SIDE = 64;

// A folder of this process's own, as the install directory that holds art/.
const fs::path& root()
{
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("qm-fuzz-art-" + std::to_string(getpid()));
        fs::create_directories(made / "art");
        return made;
    }();
    return folder;
}

void draw(const qm::ArtSymbol& symbol, double scale)
{
    qm::BitmapData canvas(CANVAS_SIDE, CANVAS_SIDE);
    canvas.draw(symbol, qm::Matrix::scaling(scale, scale));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    std::ofstream(root() / "art" / (SYMBOL + ".svg"), std::ios::binary | std::ios::trunc)
        << qm::FuzzInput(data, size).text();
    ArtLibrary::reset();
    ArtLibrary::instance().setRoot(root().string());
    const ArtSymbolPtr symbol = ArtLibrary::instance().create(SYMBOL);
    if (!symbol) return 0;
    if (symbol->totalFrames() < 1) __builtin_trap();
    draw(*symbol, 1);
    draw(*symbol, 3);
    symbol->gotoFrame(symbol->totalFrames() + 1);
    if (symbol->currentFrame() != symbol->totalFrames()) __builtin_trap();
    draw(*symbol, 0.5);
    return 0;
}
