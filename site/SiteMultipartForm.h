#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A multipart/form-data body as the e-mail service reads it: the parts between the boundary delimiters, each
// with its headers and its bytes. Broken bodies (no delimiter, a part without its blank line, no closing
// delimiter) read as none.
class SiteMultipartForm {
public:
    struct Part {
        // Header names in lower case.
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::uint8_t> content;

        std::string header(std::string_view name) const;
        // A parameter of the Content-Disposition header ("name", "filename"); empty when absent.
        std::string disposition(std::string_view parameter) const;
        std::string text() const { return std::string(content.begin(), content.end()); }
    };

    // The boundary of a "multipart/form-data; boundary=..." content type; none for any other type.
    static std::optional<std::string> boundaryOf(std::string_view contentType);
    static std::optional<SiteMultipartForm> parse(const std::vector<std::uint8_t>& body, std::string_view boundary);

    const std::vector<Part>& parts() const { return m_parts; }
    // The first part whose Content-Disposition has the parameter with that value.
    const Part* find(std::string_view parameter, std::string_view value) const;

private:
    std::vector<Part> m_parts;
};

}  // namespace qm
