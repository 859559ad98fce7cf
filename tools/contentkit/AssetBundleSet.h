#pragma once

#include "AssetBundleFile.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace qm {

// The three device bundles searched together: a name held by several bundles comes from the one
// loaded last, so a later bundle can replace a picture of an earlier one.
class AssetBundleSet {
public:
    void append(AssetBundleFile bundle) { m_bundles.push_back(std::move(bundle)); }

    // Index of the bundle that serves `name`, or -1.
    int owner(const std::string& name) const;
    QByteArray data(const std::string& name) const;

private:
    std::vector<AssetBundleFile> m_bundles;
};

}  // namespace qm
