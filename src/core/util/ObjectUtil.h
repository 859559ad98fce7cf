#pragma once

#include "core/util/PropertyRecord.h"

namespace qm {

// Value comparison and record merging shared by the models and the text factory. A deep copy needs no helper:
// values and records are value types, copied whole.
class ObjectUtil {
public:
    // Equal by value; numbers compare by value whether whole or not (1 equals 1.0), and not-a-number equals
    // itself. None equals only none.
    static bool equals(const PropertyValue& a, const PropertyValue& b);

    // Assigns every named value of `source` to `target`; with `validate`, only the names `target` already has.
    // Refused assignments are skipped; nothing happens when either side is missing.
    static void mergeProperties(const PropertyRecord* source, PropertyTarget* target, bool validate = false);
};

}  // namespace qm
