// Start-up's sign-in check answered with a hostile reply: start-up goes on exactly once, whether the reply
// comes before the fallback or after it, and a user is signed in only under a plain login id. The input is a
// status byte, then the reply's body.
#include "core/model/LoginId.h"
#include "core/model/Model.h"
#include "core/startup/SignInCheck.h"
#include "platform/time/Clock.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"

#include <array>

namespace {

using namespace qm;

constexpr std::array STATUSES = {200, 200, 500, 302};
const std::string LOGIN_URL = "https://site.example/login";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    FuzzInput input(data, size);
    // Half the replies come after the fallback has let start-up go on.
    const auto [status, late] = input.takeReplyShape(STATUSES);
    int wentOn = 0;
    SignInCheck check;
    check.start(LOGIN_URL, [&wentOn] { ++wentOn; });
    FuzzSession::settle();
    if (late) Clock::instance().advance(SignInCheck::FALLBACK_MS + 1);
    session.answerOpen(status, input.text());
    Clock::instance().advance(SignInCheck::FALLBACK_MS + 1);
    const Model& model = Model::instance();
    if (wentOn != 1 || !check.isSettled()) __builtin_trap();
    if (model.loggedIn() && !LoginId::isValid(model.qmLoginId())) __builtin_trap();
    return 0;
}
