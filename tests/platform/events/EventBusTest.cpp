/*
 * Pins down how events are delivered: the order of listeners, what happens when listeners are
 * added or destroyed during a send, nested sends, bubbling and typed listeners. Most tests use a
 * bare stage as the bus, and the bubbling test builds a small tree under it. Listeners belong to
 * an owner object and are registered either as a member function or as a lambda with a key.
 * Delivery is synchronous, so a test can read its log as soon as dispatchEvent returns.
 */
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

// Writes its tag to a shared log when called, so the log shows who heard an event and in what
// order. The log is held by reference and must outlive the recorder.
class Recorder : public ListenerOwner {
public:
    explicit Recorder(std::vector<std::string>& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void onEvent(Event&) { m_log.push_back(m_tag); }

private:
    std::vector<std::string>& m_log;
    std::string m_tag;
};

TEST(EventBus, PriorityThenOrderAdded)
{
    Stage bus(10, 10);
    std::vector<std::string> log;
    Recorder low(log, "low"), first(log, "first"), second(log, "second"), high(log, "high");
    // Added first but with the lowest priority, so it must come last. The two listeners without a
    // priority fall between -5 and 100 and keep the order in which they were added.
    bus.addEventListener("ping", &low, &Recorder::onEvent, -5);
    bus.addEventListener("ping", &first, &Recorder::onEvent);
    bus.addEventListener("ping", &second, &Recorder::onEvent);
    bus.addEventListener("ping", &high, &Recorder::onEvent, 100);
    Event ping("ping");
    bus.dispatchEvent(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"high", "first", "second", "low"}));
}

TEST(EventBus, RepeatedAddChangesNothing)
{
    Stage bus(10, 10);
    std::vector<std::string> log;
    Recorder r(log, "r");
    bus.addEventListener("ping", &r, &Recorder::onEvent);
    // The different priority does not make this a new listener: one ping still gives one log
    // entry.
    bus.addEventListener("ping", &r, &Recorder::onEvent, 50);
    Event ping("ping");
    bus.dispatchEvent(ping);
    EXPECT_EQ(log.size(), 1u);
}

TEST(EventBus, ListenersAreFixedWhenASendStarts)
{
    Stage bus(10, 10);
    std::vector<std::string> log;
    Recorder late(log, "late");
    ListenerOwner owner;
    bus.addEventListener("ping", owner, "adder", [&](Event&) {
        log.push_back("adder");
        // The first ping logs just "adder", as the new listener has to wait for the next send. In
        // the second ping this line runs again, but the repeated add yields no second "late".
        bus.addEventListener("ping", &late, &Recorder::onEvent);
    });
    Event ping("ping");
    bus.dispatchEvent(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    bus.dispatchEvent(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST(EventBus, DeadOwnersAreSkipped)
{
    Stage bus(10, 10);
    std::vector<std::string> log;
    auto doomed = std::make_unique<Recorder>(log, "doomed");
    Recorder survivor(log, "survivor");
    ListenerOwner killer;
    // Priority 10 puts this ahead of the others, so the doomed recorder is destroyed in the middle
    // of the send, before its own turn.
    bus.addEventListener("ping", killer, "kill", [&](Event&) { doomed.reset(); }, 10);
    bus.addEventListener("ping", doomed.get(), &Recorder::onEvent);
    bus.addEventListener("ping", &survivor, &Recorder::onEvent);
    Event ping("ping");
    bus.dispatchEvent(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"survivor"}));
    EXPECT_TRUE(bus.hasEventListener("ping"));
}

TEST(EventBus, ReplySentInsideARequestArrivesBeforeTheSendReturns)
{
    Stage bus(10, 10);
    ListenerOwner responder, requester;
    bool replied = false;
    bus.addEventListener("request", responder, "r", [&](Event&) {
        Event reply("reply");
        // The reply lives on the stack of this lambda, so its send has to finish before the lambda
        // returns.
        bus.dispatchEvent(reply);
    });
    bus.addEventListener("reply", requester, "q", [&](Event&) { replied = true; });
    Event request("request");
    bus.dispatchEvent(request);
    EXPECT_TRUE(replied);
}

TEST(EventBus, BubblingReachesTheStageUnlessStopped)
{
    Stage stage(10, 10);
    auto panel = std::make_shared<DisplayObjectContainer>();
    auto leaf = std::make_shared<DisplayObjectContainer>();
    stage.addChild(panel);
    panel->addChild(leaf);
    std::vector<std::string> log;
    ListenerOwner owner;
    stage.addEventListener("tap", owner, "s", [&](Event& e) {
        log.push_back(e.currentTarget() == &stage && e.target() == leaf.get() ? "stage" : "wrong");
    });
    panel->addEventListener("tap", owner, "p", [&](Event&) { log.push_back("panel"); });
    Event tap("tap", true);
    leaf->dispatchEvent(tap);
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "stage"}));

    // The same owner may listen twice on one object under different keys. The earlier "p" listener
    // still logs, and the event then goes no further than the panel.
    panel->addEventListener("tap", owner, "stop", [](Event& e) { e.stopPropagation(); });
    log.clear();
    leaf->dispatchEvent(tap);
    EXPECT_EQ(log, (std::vector<std::string>{"panel"}));

    // The leaf has no listener of its own, so an event that does not bubble is heard by nobody.
    Event quiet("tap", false);
    log.clear();
    leaf->dispatchEvent(quiet);
    EXPECT_TRUE(log.empty());
}

TEST(EventBus, TypedListenerIgnoresOtherEventClasses)
{
    // Shares the type name "ping" with the plain event, so the name alone cannot tell them apart
    // and the class has to decide.
    struct Special : Event {
        Special() : Event("ping") {}
        int value = 7;
    };
    struct Listener : ListenerOwner {
        int seen = 0;
        void onSpecial(Special& e) { seen = e.value; }
    } listener;
    Stage bus(10, 10);
    bus.addEventListener("ping", &listener, &Listener::onSpecial);
    Event plain("ping");
    bus.dispatchEvent(plain);
    EXPECT_EQ(listener.seen, 0);
    Special special;
    bus.dispatchEvent(special);
    EXPECT_EQ(listener.seen, 7);
}


TEST(EventBus, ANewOwnerAtADeadOwnersAddressCanListen)
{
    Stage bus(10, 10);
    std::vector<std::string> log;
    alignas(Recorder) unsigned char storage[sizeof(Recorder)];
    auto* first = new (storage) Recorder(log, "first");
    bus.addEventListener("ping", first, &Recorder::onEvent);
    // The storage is reused by hand, so the destructor is called by hand too. The next recorder
    // gets the same address and the same method, and must not be mistaken for a repeat of the dead
    // listener.
    first->~Recorder();
    auto* second = new (storage) Recorder(log, "second");
    bus.addEventListener("ping", second, &Recorder::onEvent);
    Event ping("ping");
    bus.dispatchEvent(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    second->~Recorder();
}

}  // namespace
}  // namespace qm
