/*
 * Reads one input front to back through a single position. The take methods move it on, while the
 * XML and split readers work on what is left and leave it where it is.
 */
#include "support/FuzzInput.h"

namespace qm {

std::shared_ptr<pugi::xml_document> FuzzInput::xml() const
{
    auto document = std::make_shared<pugi::xml_document>();
    if (!document->load_buffer(m_data + m_at, m_size - m_at)) return nullptr;
    return document;
}

std::uint8_t FuzzInput::takeByte()
{
    return m_at < m_size ? m_data[m_at++] : 0;
}

FuzzInput::ReplyShape FuzzInput::takeReplyShape(std::span<const int> statuses)
{
    constexpr std::uint8_t TOP_BIT = 0x80;
    const std::uint8_t byte = takeByte();
    // One byte makes both choices: with four statuses, 0x83 (131) picks index 3 and has its top
    // bit set. The list must not be empty.
    return {statuses[byte % statuses.size()], (byte & TOP_BIT) != 0};
}

std::string FuzzInput::takeLine()
{
    std::string line;
    while (m_at < m_size) {
        const char c = static_cast<char>(m_data[m_at++]);
        if (c == '\n') break;
        line.push_back(c);
    }
    return line;
}

std::vector<std::string> FuzzInput::split(char separator) const
{
    // Starting with one part means an empty rest gives one empty string, and "a,,b" gives three
    // parts.
    std::vector<std::string> parts(1);
    for (const char c : text()) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

}  // namespace qm
