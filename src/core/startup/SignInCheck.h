#pragma once

#include "core/net/SendData.h"
#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

// Asks the site once whether the user is already signed in, without letting a slow or silent site hold up
// start-up: whichever comes first of the reply, its error and a 5-second fallback goes on, exactly once. A
// reply that names a user signs in even when it comes after the fallback.
class SignInCheck : public ListenerOwner {
public:
    static constexpr double FALLBACK_MS = 5000;

    // Sends the check to `loginUrl` and arms the fallback; `goOn` runs once, on a later tick.
    void start(const std::string& loginUrl, std::function<void()> goOn);
    // True once the chain has gone on.
    bool isSettled() const { return m_state->settled; }

    // Whether a reply of the site names a signed-in user: no text in its `error` child and a `user` with an id.
    static bool namesSignedInUser(const SendData::Reply& reply);

private:
    struct State {
        bool settled = false;
        std::function<void()> goOn;
        ScheduledCall fallback;
    };

    static void settle(State& state);
    static void signIn(const SendData::Reply& reply);

    // Shared with the request's callbacks, which SendData may run after this check has gone.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace qm
