#pragma once

#include <map>
#include <string>

namespace qm {

// Fills the "{{ expression }}" holes of an art template from named values, so one drawing serves every
// body shape. An expression is arithmetic (+ - * / parentheses) over numbers and names; a lone name
// whose value is not a number (a colour, a word) is pasted as it stands.
class TemplateExpander {
public:
    using Values = std::map<std::string, std::string>;

    explicit TemplateExpander(Values values);

    // The expanded text, or an empty text with `error` set when a hole names an unknown value or is
    // not a well-formed expression.
    std::string expand(const std::string& text, std::string& error) const;

private:
    bool evaluate(const std::string& expression, std::string& result, std::string& error) const;

    Values m_values;
};

}  // namespace qm
