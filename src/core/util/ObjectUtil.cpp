#include "core/util/ObjectUtil.h"

#include "core/util/PropertyConversion.h"

#include <cmath>

namespace qm {

bool ObjectUtil::equals(const PropertyValue& a, const PropertyValue& b)
{
    if (a == b) return true;
    const auto numberA = PropertyConversion::toNumber(a);
    const auto numberB = PropertyConversion::toNumber(b);
    if (!numberA || !numberB) return false;
    // Two not-a-numbers hold the same thing, so writing one over the other is no change.
    return *numberA == *numberB || (std::isnan(*numberA) && std::isnan(*numberB));
}

void ObjectUtil::mergeProperties(const PropertyRecord* source, PropertyTarget* target, bool validate)
{
    if (!source || !target) return;
    for (const auto& [name, value] : source->values()) {
        if (validate && !target->hasProperty(name)) continue;
        target->setProperty(name, value);
    }
}

}  // namespace qm
