/*
 * Scans the bundles from the last appended to the first, so data() takes its bytes from the same
 * bundle that owner() names.
 */
#include "AssetBundleSet.h"

namespace qm {

int AssetBundleSet::owner(const std::string& name) const
{
    for (int i = static_cast<int>(m_bundles.size()) - 1; i >= 0; --i) {
        if (m_bundles[static_cast<std::size_t>(i)].has(name))
            return i;
    }
    return -1;
}

QByteArray AssetBundleSet::data(const std::string& name) const
{
    const int i = owner(name);
    return i < 0 ? QByteArray() : m_bundles[static_cast<std::size_t>(i)].data(name);
}

}  // namespace qm
