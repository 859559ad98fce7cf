#include "platform/media/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

struct Md5Case {
    std::string input;
    std::string digest;
};

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, GivesTheDigestsOfTheReferenceSuite)
{
    const std::vector<Md5Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Md5Case& c : cases) EXPECT_EQ(Md5::hex(c.input), c.digest) << '"' << c.input << '"';
}

TEST(Md5, HashesBinaryBytesIncludingZeros)
{
    const std::vector<std::uint8_t> bytes = {'a', 0, 'b', 0xFF};
    EXPECT_EQ(Md5::hex(bytes), Md5::hex(std::string("a\0b\xff", 4)));
    EXPECT_NE(Md5::hex(bytes), Md5::hex(std::string("ab\xff")));
    EXPECT_EQ(Md5::hex(std::vector<std::uint8_t>{}), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace qm
