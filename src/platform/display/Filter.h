#pragma once

#include <memory>

namespace qm {

// A pixel effect applied to a node's rendering, after its content and children are drawn.
class Filter {
public:
    virtual ~Filter() = default;
    virtual std::shared_ptr<Filter> clone() const = 0;
};

}  // namespace qm
