#pragma once

#include "core/events/ModelChangeEvent.h"

namespace qm {

// The value of a named property, as models announce it and option records hold it.
using PropertyValue = ModelChangeEvent::Value;

}  // namespace qm
