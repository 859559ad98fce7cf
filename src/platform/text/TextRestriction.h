#pragma once

#include <string>
#include <vector>

namespace qm {

// The characters an input field accepts from typing and pasting, read from ranges like "A-Za-z0-9". A
// leading "^" accepts everything but what follows; a later "^" switches between accepting and excluding;
// "\\" makes the next character literal; where rules overlap the later one wins. Empty accepts all.
class TextRestriction {
public:
    explicit TextRestriction(const std::string& utf8 = {});

    bool accepts(char32_t c) const;

private:
    struct Rule {
        char32_t from;
        char32_t to;
        bool include;
    };

    bool m_acceptsByDefault = true;
    std::vector<Rule> m_rules;
};

}  // namespace qm
