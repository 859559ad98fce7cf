/*
 * Walks a JSON text once from left to right, with one shared position that every helper moves
 * forward. The member loop reads a key, then either judges its value or skips it. A scanner serves
 * for one call, since the position is never set back.
 */
#include "core/net/JsonObjectScan.h"

#include <cctype>

namespace qm {

bool JsonObjectScan::hasIdMember()
{
    if (!take('{')) return false;
    while (!take('}')) {
        std::string key;
        if (!readString(key) || !take(':')) return false;
        if (key == "id") return readsId();
        if (!skipValue()) return false;
        // The comma is optional to this loop, so the last member needs no case of its own.
        take(',');
    }
    return false;
}

void JsonObjectScan::skipSpace()
{
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
}

bool JsonObjectScan::take(char c)
{
    skipSpace();
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
}

bool JsonObjectScan::readString(std::string& out)
{
    if (!take('"')) return false;
    while (m_at < m_text.size() && m_text[m_at] != '"') {
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // string.
        if (m_text[m_at] == '\\') ++m_at;
        if (m_at < m_text.size()) out += m_text[m_at++];
    }
    return m_at++ < m_text.size();
}

bool JsonObjectScan::readsId()
{
    skipSpace();
    std::string value;
    if (m_at < m_text.size() && m_text[m_at] == '"') return readString(value) && !value.empty();
    return m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]));
}

// A string, or anything up to the next comma or closing brace outside strings and nested brackets.
bool JsonObjectScan::skipValue()
{
    skipSpace();
    int depth = 0;
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c == '"') {
            std::string ignored;
            if (!readString(ignored)) return false;
            continue;
        }
        // The comma or brace is left unread, because hasIdMember() takes it to go on or to stop.
        if (depth == 0 && (c == ',' || c == '}')) return true;
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        ++m_at;
    }
    return false;
}

}  // namespace qm
