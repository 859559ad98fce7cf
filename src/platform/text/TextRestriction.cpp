/*
 * Parses a restriction string into ordered character ranges, then tests a character against all of
 * them, the last matching range deciding.
 */
#include "platform/text/TextRestriction.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace qm {

TextRestriction::TextRestriction(const std::string& utf8)
{
    const auto chars = QString::fromStdString(utf8).toUcs4();
    if (chars.isEmpty()) return;
    // The loop meets this "^" again and turns include off, so "^a-c" accepts by default and
    // excludes a to c.
    m_acceptsByDefault = chars.front() == U'^';
    bool include = true;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == U'^') {
            include = !include;
            continue;
        }
        if (c == U'\\' && i + 1 < chars.size()) c = chars[++i];
        char32_t to = c;
        // A "-" with nothing after it stays literal.
        if (i + 2 < chars.size() && chars[i + 1] == U'-') {
            i += 2;
            to = chars[i] == U'\\' && i + 1 < chars.size() ? chars[++i] : chars[i];
        }
        m_rules.push_back({std::min(c, to), std::max(c, to), include});
    }
}

bool TextRestriction::accepts(char32_t c) const
{
    bool accepted = m_acceptsByDefault;
    for (const Rule& rule : m_rules) {
        if (c >= rule.from && c <= rule.to) accepted = rule.include;
    }
    return accepted;
}

}  // namespace qm
