#include "core/util/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace qm {

std::string AsciiText::lowerCase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string AsciiText::randomHex(int digits)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string out;
    for (int i = 0; i < digits; ++i) out += HEX[digit(source)];
    return out;
}

}  // namespace qm
