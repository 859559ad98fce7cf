#include "core/net/CleartextPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using Carries = CleartextPolicy::Carries;

struct ForwardCase {
    std::string first;
    std::string next;
    Carries carries;
    bool allowed;
};

TEST(CleartextPolicy, ARequestWithASessionOrPasswordGoesOnOnlyWithinItsHost)
{
    const std::string local = "http://127.0.0.1:8080/login";
    const std::string secure = "https://quillmoor.example/login";
    const std::vector<ForwardCase> cases = {
        {local, "http://127.0.0.1:8080/other?x=1", Carries::Password, true},
        {local, "https://127.0.0.1:8080/login", Carries::Password, true},
        {secure, "https://quillmoor.example:443/next", Carries::Password, true},
        {secure, "https://QUILLMOOR.example/next", Carries::Session, true},
        {local, "http://127.0.0.2:8080/steal", Carries::Password, false},
        {local, "http://127.0.0.1:8081/steal", Carries::Password, false},
        {local, "http://127.0.0.1:8081/steal", Carries::Session, false},
        {local, "http://localhost:8080/login", Carries::Session, false},
        {secure, "https://elsewhere.example/login", Carries::Session, false},
        {secure, "http://quillmoor.example:443/login", Carries::Session, false},
        {secure, "http://quillmoor.example/login", Carries::Password, false},
        {local, "http://usr:pswd@127.0.0.1:8080/login", Carries::Session, false},
        {local, "file:///etc/passwd", Carries::Session, false},
        {local, "not an address", Carries::Session, false},
        // The same host, but plain http away from this machine: no password, though the session may follow.
        {"http://quillmoor.example/list", "http://quillmoor.example/list2", Carries::Session, true},
        {"http://quillmoor.example/login", "http://quillmoor.example/login2", Carries::Password, false},
    };
    for (const ForwardCase& c : cases) {
        EXPECT_EQ(CleartextPolicy::mayForward(c.first, c.next, c.carries), c.allowed) << c.first << " -> " << c.next;
    }
}

}  // namespace
}  // namespace qm
