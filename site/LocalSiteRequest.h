#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// One request as the local test site received it, with readers for what its routes look at.
struct LocalSiteRequest {
    using Pair = std::pair<std::string, std::string>;

    std::string method;
    // Decoded path, e.g. "/gallery/list".
    std::string path;
    // Decoded query items in order.
    std::vector<Pair> query;
    // Header names in lower case, values as sent.
    std::vector<Pair> headers;
    std::vector<std::uint8_t> body;

    // Empty when absent. A header name is matched in any letter case.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    std::string queryValue(std::string_view name) const;
    std::string cookie(std::string_view name) const;
    std::string bodyText() const { return std::string(body.begin(), body.end()); }
    // The body read as application/x-www-form-urlencoded ("+" is a space, %XX a byte).
    std::vector<Pair> formValues() const;
    std::string formValue(std::string_view name) const;
};

}  // namespace qm
