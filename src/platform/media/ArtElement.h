#pragma once

#include "platform/display/DisplayObject.h"

#include <cstddef>
#include <memory>

namespace qm {

class ArtDocument;

// One top-level element of an art symbol as its own display object: placed where the SVG draws it, showing
// the element's shared picture from its own origin, hit where that picture has coverage.
class ArtElement : public DisplayObject {
public:
    ArtElement(std::shared_ptr<ArtDocument> document, std::size_t element);
    ~ArtElement() override;

    Rectangle contentBounds() const override;
    bool hitTestContent(const Point& local) const override;
    void renderContent(RenderContext& context) const override;

private:
    std::shared_ptr<ArtDocument> m_document;
    std::size_t m_element;
};

}  // namespace qm
