#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qm {

// One input of the fuzzer, read the ways the program's readers take outside data: as bytes, as text, as an
// XML document, or piece by piece (a line, then the rest).
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::vector<std::uint8_t> bytes() const { return {m_data + m_at, m_data + m_size}; }
    std::string text() const { return {reinterpret_cast<const char*>(m_data) + m_at, m_size - m_at}; }
    // The rest as a document; nullptr when it is not well-formed.
    std::shared_ptr<pugi::xml_document> xml() const;

    // How a reply is shaped by the next byte: one of `statuses`, and the byte's top bit for a second choice.
    struct ReplyShape {
        int status;
        bool topBit;
    };

    // The next byte, 0 when there is none.
    std::uint8_t takeByte();
    ReplyShape takeReplyShape(std::span<const int> statuses);
    // The text up to the next line feed (taken, not kept) or to the end.
    std::string takeLine();
    // The rest split at the given byte.
    std::vector<std::string> split(char separator) const;

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace qm
