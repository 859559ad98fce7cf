/*
 * Builds a token digit by digit from std::random_device, with 16 even choices each; a count of
 * zero or less gives an empty string.
 */
#include "site/SiteRandomToken.h"

#include <random>

namespace qm {

std::string SiteRandomToken::hex(int digits)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string out;
    for (int i = 0; i < digits; ++i) out += HEX[digit(source)];
    return out;
}

}  // namespace qm
