/*
 * Turns a symbol name into a tree of display objects. build() gets the drawing from document(),
 * adds an ArtElement child to the target for each top-level element and passes the numbered ones
 * to ArtSymbol::setUp() as the frame table. Drawings are cached by name in m_documents, so a
 * second instance of a symbol reads no file. The picture totals are worked out over that cache and
 * therefore start again when setRoot() empties it.
 */
#include "platform/media/ArtLibrary.h"

#include "platform/host/InstallDirectory.h"
#include "platform/media/ArtDocument.h"
#include "platform/media/ArtElement.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace qm {

namespace {

// Far above any drawn clip; keeps an id such as frame999999999 from reserving a huge table.
constexpr int MAX_FRAMES = 1000;

// Returns the slot rather than the library, so that instance() can fill it and reset() can empty
// it.
std::unique_ptr<ArtLibrary>& current()
{
    static std::unique_ptr<ArtLibrary> library;
    return library;
}

// A symbol name is a file name in art/, never a path.
bool isSymbolName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// k for an element named frame<k> (k from 1, no leading zero).
std::optional<int> frameNumber(const std::string& name)
{
    static const std::string prefix = "frame";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0')
        return std::nullopt;
    int number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        number = number * 10 + (name[i] - '0');
        // Checked after every digit, so number stays below 10010 and a long run of digits cannot
        // overflow. frame12 gives 1, then 12; frame1001 is refused at its last digit.
        if (number > MAX_FRAMES) return std::nullopt;
    }
    return number;
}

}  // namespace

ArtLibrary& ArtLibrary::instance()
{
    if (!current()) current() = std::make_unique<ArtLibrary>();
    return *current();
}

// Destroys the library, so a reference kept from instance() must not be used afterwards.
void ArtLibrary::reset()
{
    current().reset();
}

ArtLibrary::~ArtLibrary() = default;

void ArtLibrary::setRoot(std::string installDirectory)
{
    m_root = std::move(installDirectory);
    // Symbols already built keep their drawings, because each ArtElement shares ownership of its
    // document.
    m_documents.clear();
}

std::string ArtLibrary::root() const
{
    return m_root.empty() ? InstallDirectory::defaultPath() : m_root;
}

ArtSymbolPtr ArtLibrary::create(const std::string& name)
{
    auto symbol = std::make_shared<ArtSymbol>();
    return build(*symbol, name) ? symbol : nullptr;
}

bool ArtLibrary::build(ArtSymbol& target, const std::string& name)
{
    // A non-empty name marks a built target: document() refuses the empty name, so setUp() is not
    // reached with one.
    if (!target.symbolName().empty()) {
        std::cerr << "quillmoor: art symbol \"" << target.symbolName() << "\" cannot be built again as \"" << name
                  << "\"\n";
        return false;
    }
    const std::shared_ptr<ArtDocument> art = document(name);
    if (!art) return false;
    std::vector<DisplayObjectPtr> frames;
    for (std::size_t i = 0; i < art->elements().size(); ++i) {
        auto element = std::make_shared<ArtElement>(art, i);
        target.addChild(element);
        if (const auto frame = frameNumber(element->name())) {
            // Frames may come in any order. If frame3 comes first, the table grows to three
            // entries and the first two stay null until their elements turn up. When two elements
            // have the same number, the later one takes the entry.
            if (static_cast<int>(frames.size()) < *frame) frames.resize(*frame);
            frames[*frame - 1] = element;
        }
    }
    target.setUp(name, std::move(frames));
    return true;
}

std::size_t ArtLibrary::rasterisedCount() const
{
    std::size_t count = 0;
    for (const auto& [name, art] : m_documents) count += art->rasterisedCount();
    return count;
}

int ArtLibrary::largestPictureSide() const
{
    int side = 0;
    for (const auto& [name, art] : m_documents) side = std::max(side, art->largestPictureSide());
    return side;
}

std::shared_ptr<ArtDocument> ArtLibrary::document(const std::string& name)
{
    if (const auto found = m_documents.find(name); found != m_documents.end()) return found->second;
    if (!isSymbolName(name)) {
        std::cerr << "quillmoor: no art symbol \"" << name << "\" (not a symbol name)\n";
        return nullptr;
    }
    std::string error;
    auto art = ArtDocument::load(root() + "/art/" + name + ".svg", error);
    if (!art) {
        std::cerr << "quillmoor: no art symbol \"" << name << "\" (" << error << ")\n";
        return nullptr;
    }
    // Only drawings that loaded are kept, so a name that failed is tried again on the next call.
    return m_documents.emplace(name, std::move(art)).first->second;
}

}  // namespace qm
