/*
 * Replaces each hole in a text with the result of its expression. The text is scanned from left to
 * right, and every hole is either pasted as a word or handed to a small parser whose number is
 * then written in a short, fixed form. Failure travels up as an empty optional or false along with
 * a message, to which the outer level adds the hole it came from. The first failure ends the whole
 * expansion.
 */
#include "TemplateExpander.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace qm {

namespace {

// The entire text must be a number: "12" passes, while "12px" and an empty text give nothing. This
// is also the test that separates numeric values from words.
std::optional<double> parseNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

std::string formatNumber(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // Three decimals are always printed, so trimming zeros stops at the point at the latest: 100
    // goes from "100.000" through "100." to "100", and 2.5 stays "2.5".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative such as -0.0001 rounds to "-0.000" and would otherwise come out as "-0".
    return text == "-0" ? "0" : text;
}

// Recursive descent over one expression; names resolve through the expander's values.
class Parser {
public:
    Parser(const std::string& text, const TemplateExpander::Values& values) : m_text(text), m_values(values) {}

    std::optional<double> parseAll(std::string& error)
    {
        const auto value = sum(error);
        skipBlanks();
        // A valid start is not enough: "2 3" yields 2 and then fails on the leftover "3".
        if (value && m_pos != m_text.size()) {
            error = "unexpected '" + m_text.substr(m_pos) + "'";
            return std::nullopt;
        }
        return value;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    bool take(char c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Lowest precedence. The loop folds each operand into the value so far, so 10 - 4 - 3 is (10 -
    // 4) - 3 = 3; a failed operand empties the value and ends the loop.
    std::optional<double> sum(std::string& error)
    {
        auto value = product(error);
        while (value) {
            if (take('+')) {
                const auto rhs = product(error);
                value = rhs ? std::optional(*value + *rhs) : std::nullopt;
            } else if (take('-')) {
                const auto rhs = product(error);
                value = rhs ? std::optional(*value - *rhs) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    // Works like sum one level tighter, so in 2 + 3 * 4 the product 12 is complete before the
    // addition.
    std::optional<double> product(std::string& error)
    {
        auto value = unary(error);
        while (value) {
            if (take('*')) {
                const auto rhs = unary(error);
                value = rhs ? std::optional(*value * *rhs) : std::nullopt;
            } else if (take('/')) {
                const auto rhs = unary(error);
                if (rhs && *rhs == 0) {
                    error = "division by zero";
                    return std::nullopt;
                }
                value = rhs ? std::optional(*value / *rhs) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    // Calls itself after a minus, so "2 - -3" gives 5; a parenthesis starts again at the lowest
    // precedence.
    std::optional<double> unary(std::string& error)
    {
        if (take('-')) {
            const auto value = unary(error);
            return value ? std::optional(-*value) : std::nullopt;
        }
        if (take('(')) {
            const auto value = sum(error);
            if (value && !take(')')) {
                error = "missing ')'";
                return std::nullopt;
            }
            return value;
        }
        return atom(error);
    }

    std::optional<double> atom(std::string& error)
    {
        skipBlanks();
        const std::size_t start = m_pos;
        // The casts matter because the character tests are undefined for negative char values.
        if (m_pos < m_text.size() && (std::isalpha(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_')) {
            while (m_pos < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_'))
                ++m_pos;
            const std::string name = m_text.substr(start, m_pos - start);
            const auto found = m_values.find(name);
            if (found == m_values.end()) {
                error = "unknown value '" + name + "'";
                return std::nullopt;
            }
            const auto number = parseNumber(found->second);
            if (!number)
                error = "value '" + name + "' is not a number";
            return number;
        }
        // Only digits and points are taken, so an exponent is not part of a literal here. If
        // nothing is taken, as in an empty expression, the empty text fails to parse and gives the
        // error below.
        while (m_pos < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '.'))
            ++m_pos;
        const auto number = parseNumber(m_text.substr(start, m_pos - start));
        if (!number)
            error = "expected a number or a name at '" + m_text.substr(start) + "'";
        return number;
    }

    const std::string& m_text;
    const TemplateExpander::Values& m_values;
    std::size_t m_pos = 0;
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

TemplateExpander::TemplateExpander(Values values) : m_values(std::move(values)) {}

bool TemplateExpander::evaluate(const std::string& expression, std::string& result, std::string& error) const
{
    const std::string name = trimmed(expression);
    const auto found = m_values.find(name);
    // Looked up as a whole before parsing, so a colour can be pasted. Numeric values go on to the
    // parser and are reformatted: "2.50" comes out as "2.5", and with w = "30", "w / 2 + 4" gives
    // "19".
    if (found != m_values.end() && !parseNumber(found->second)) {
        result = found->second;
        return true;
    }
    Parser parser(name, m_values);
    const auto value = parser.parseAll(error);
    if (!value)
        return false;
    result = formatNumber(*value);
    return true;
}

// An empty template also expands to an empty text, and `error` is left as it was on success, so
// callers should pass it in empty and check it to detect failure.
std::string TemplateExpander::expand(const std::string& text, std::string& error) const
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const auto open = text.find("{{", pos);
        if (open == std::string::npos) {
            out.append(text, pos, std::string::npos);
            return out;
        }
        const auto close = text.find("}}", open + 2);
        if (close == std::string::npos) {
            error = "unclosed '{{'";
            return {};
        }
        out.append(text, pos, open - pos);
        std::string value;
        const std::string expression = text.substr(open + 2, close - open - 2);
        if (!evaluate(expression, value, error)) {
            error = "in {{" + expression + "}}: " + error;
            return {};
        }
        out += value;
        // Scanning resumes in the template after the hole, so braces inside a pasted value are not
        // expanded again.
        pos = close + 2;
    }
}

}  // namespace qm
