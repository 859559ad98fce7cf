#pragma once

#include "platform/tween/ColorAdjustment.h"

#include <map>
#include <memory>

namespace qm {

class DisplayObject;
class Filter;

// The colour-matrix look the tween engine has given each node, so that a tween starts from it and replaces
// only its own filter. A node whose filters were replaced from outside reads as neutral again.
class ColorAdjustments {
public:
    ColorAdjustment current(const DisplayObject& node) const;
    void set(DisplayObject& node, const ColorAdjustment& value);

private:
    struct Entry {
        std::weak_ptr<const DisplayObject> node;
        ColorAdjustment value;
        std::shared_ptr<Filter> filter;
    };

    std::shared_ptr<Filter> ownFilter(const DisplayObject& node) const;
    void forgetDeadNodes();

    std::map<const DisplayObject*, Entry> m_entries;
};

}  // namespace qm
