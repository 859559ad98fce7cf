#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Builds the body of a multipart/form-data upload: text parts, a file part, then the closing delimiter, in the
// byte form the site's upload services read. The body is sent by the caller with the content type
// "multipart/form-data; boundary=" followed by `boundary`, read after close().
class PostRequest {
public:
    static inline const std::string DEFAULT_BOUNDARY = "-----";

    // Stays the default unless a part holds the delimiter; then close() picks a longer random one.
    std::string boundary = DEFAULT_BOUNDARY;

    void writePostData(std::string_view name, std::string_view value);
    // `type` is a bare media type such as "image/jpg".
    void writeFileData(std::string_view fileName, const std::vector<std::uint8_t>& bytes, std::string_view type);
    // Ends the body. Parts written after it are ignored.
    void close();

    // The builder's own buffer, from its first byte.
    const std::vector<std::uint8_t>& getPostData() const { return m_body; }

private:
    struct Part {
        std::string header;
        std::vector<std::uint8_t> content;
    };

    void addPart(std::string header, std::vector<std::uint8_t> content);
    void appendPart(const Part& part);
    void appendText(std::string_view text);
    bool anyPartHolds(std::string_view delimiter) const;
    void rebuildBody();

    std::vector<Part> m_parts;
    std::vector<std::uint8_t> m_body;
    bool m_closed = false;
};

}  // namespace qm
