#pragma once

#include "platform/media/ArtSymbol.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace qm {

class ArtDocument;

// Makes drawn art symbols by name from the SVG files art/<name>.svg of the install directory. Each file is
// read once; its pictures are shared by all instances.
class ArtLibrary {
public:
    // The program's library; reset() forgets the root and everything read (tests).
    static ArtLibrary& instance();
    static void reset();

    ArtLibrary() = default;
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // The install directory (holding art/); the data folder next to the executable until set. Setting it
    // forgets the symbols read from the previous one.
    void setRoot(std::string installDirectory);
    std::string root() const;

    // A new instance, or nullptr (with one line on standard error) when there is no such symbol or its file
    // is not a drawing.
    ArtSymbolPtr create(const std::string& name);
    // Builds `target` (a class with the symbol's behaviour) from the art; false, and nothing added, for an
    // unknown symbol or a target that is already built.
    bool build(ArtSymbol& target, const std::string& name);

    // Element pictures rasterised so far, over all symbols.
    std::size_t rasterisedCount() const;
    // The longest side of those pictures; never above 4096, however large a symbol or its scale.
    int largestPictureSide() const;

private:
    std::shared_ptr<ArtDocument> document(const std::string& name);

    std::string m_root;
    std::map<std::string, std::shared_ptr<ArtDocument>> m_documents;
};

}  // namespace qm
