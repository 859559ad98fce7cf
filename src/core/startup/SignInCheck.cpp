#include "core/startup/SignInCheck.h"

#include "core/model/Model.h"

namespace qm {

namespace {

pugi::xml_node replyRoot(const SendData::Reply& reply)
{
    return reply ? reply->document_element() : pugi::xml_node();
}

}  // namespace

void SignInCheck::start(const std::string& loginUrl, std::function<void()> goOn)
{
    m_state->goOn = std::move(goOn);
    const std::weak_ptr<State> weakState = m_state;
    m_state->fallback = Clock::instance().callLater(*this, FALLBACK_MS, [weakState] {
        if (const auto state = weakState.lock()) settle(*state);
    });
    SendData::send(
        loginUrl, std::nullopt,
        [weakState](const SendData::Reply& reply) {
            if (namesSignedInUser(reply)) signIn(reply);
            if (const auto state = weakState.lock()) settle(*state);
        },
        [weakState](const std::string&) {
            if (const auto state = weakState.lock()) settle(*state);
        });
}

bool SignInCheck::namesSignedInUser(const SendData::Reply& reply)
{
    const pugi::xml_node root = replyRoot(reply);
    if (!root) return false;
    return root.child("error").text().empty() && *root.child("user").attribute("id").value() != '\0';
}

void SignInCheck::settle(State& state)
{
    if (state.settled) return;
    state.settled = true;
    state.fallback.cancel();
    // Taken out first: what goes on may end this check, and the state with it.
    const std::function<void()> goOn = std::move(state.goOn);
    if (goOn) goOn();
}

void SignInCheck::signIn(const SendData::Reply& reply)
{
    Model& model = Model::instance();
    // An id that is not a plain id is refused by the model, and then nobody is signed in.
    if (model.setQmLoginId(replyRoot(reply).child("user").attribute("id").value())) model.setLoggedIn(true);
}

}  // namespace qm
