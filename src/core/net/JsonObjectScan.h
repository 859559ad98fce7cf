#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// Reads a JSON object's top-level members just far enough to find one member's value; nested values are
// skipped whole. Broken text reads as not having the member.
class JsonObjectScan {
public:
    explicit JsonObjectScan(std::string_view text) : m_text(text) {}

    // True when the member "id" is a non-empty string or a number.
    bool hasIdMember();

private:
    void skipSpace();
    bool take(char c);
    bool readString(std::string& out);
    bool readsId();
    bool skipValue();

    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace qm
