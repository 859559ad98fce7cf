#pragma once

#include "site/LocalSiteRoute.h"

#include <string>

namespace qm {

// Serves the files of one folder below a prefix route (e.g. "/" or "/data/"), with a content type taken from
// the file name. Paths that would leave the folder, and anything that is not a file, get a 404.
class LocalSiteFileRoute : public LocalSiteRoute {
public:
    LocalSiteFileRoute(std::string folder, std::string prefix);
    LocalSiteReply handle(const LocalSiteRequest& request) override;

private:
    std::string m_folder;
    std::string m_prefix;
};

}  // namespace qm
