/*
 * Uses a Stage as the application's event bus and checks the delivery rules that the senders and
 * listeners rely on. Dispatch is synchronous, so a request can be answered before the call that
 * sent it returns. Listeners of higher priority run first, and a listener gets an event only if
 * both the type text and the event class match.
 */
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Answers a snapshot request from inside its handler, as the avatar does.
class Answerer : public ListenerOwner {
public:
    explicit Answerer(Stage& bus) : m_bus(bus)
    {
        m_bus.addEventListener(SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST, this, &Answerer::onRequest);
    }

    void onRequest(SaveShareEvent&)
    {
        SaveShareEvent reply(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, {.dim = "answered"});
        m_bus.dispatchEvent(reply);
    }

private:
    Stage& m_bus;
};

// Listens once for the reply, the way the dialogs do.
class Requester : public ListenerOwner {
public:
    explicit Requester(Stage& bus) : m_bus(bus) {}

    void ask()
    {
        // Must come before the dispatch: the reply is sent while dispatchEvent is still running,
        // and a listener added afterwards would miss it.
        m_bus.addEventListener(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, this, &Requester::onReply);
        SaveShareEvent request(SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST);
        m_bus.dispatchEvent(request);
        answeredBeforeSendReturned = !replies.empty();
    }

    void onReply(SaveShareEvent& reply)
    {
        // Removes itself while the reply is being delivered, so the bus must allow that. The next
        // ask adds it again.
        m_bus.removeEventListener(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, this, &Requester::onReply);
        replies.push_back(reply.data().dim.value_or(""));
    }

    std::vector<std::string> replies;
    bool answeredBeforeSendReturned = false;

private:
    Stage& m_bus;
};

TEST(AppEventBus, AReplyFromInsideTheHandlerArrivesBeforeTheRequestReturns)
{
    Stage bus(10, 10);
    Answerer answerer(bus);
    Requester requester(bus);
    requester.ask();
    // Checked before the second ask, because from then on replies already holds the first answer
    // and the flag would be true in any case.
    EXPECT_TRUE(requester.answeredBeforeSendReturned);
    requester.ask();
    EXPECT_EQ(requester.replies, (std::vector<std::string>{"answered", "answered"}));
}

// Writes what it hears into a shared log, so the log's order is the order of delivery. The log is
// held by reference and must outlive the listener.
class PageListener : public ListenerOwner {
public:
    PageListener(std::vector<std::string>& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void onPage(CategoryEvent& event) { m_log.push_back(m_tag + std::to_string(event.category())); }
    void onItem(CharacterEvent& event) { m_log.push_back(m_tag + "item" + std::to_string(event.itemId())); }

private:
    std::vector<std::string>& m_log;
    std::string m_tag;
};

TEST(AppEventBus, SetCategoryReachesThePriorityListenersFirstWhateverTheOrderAdded)
{
    Stage bus(10, 10);
    std::vector<std::string> log;
    PageListener row(log, "row"), picker(log, "picker"), page(log, "page");
    // Added first but with the default priority, so it is heard last. Picker and page share
    // priority 100 and keep the order in which they were added.
    bus.addEventListener(CategoryEvent::SET_CATEGORY, &row, &PageListener::onPage);
    bus.addEventListener(CategoryEvent::SET_CATEGORY, &picker, &PageListener::onPage, 100);
    bus.addEventListener(CategoryEvent::SET_CATEGORY, &page, &PageListener::onPage, 100);
    CategoryEvent event(CategoryEvent::SET_CATEGORY, 3);
    bus.dispatchEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"picker3", "page3", "row3"}));
}

TEST(AppEventBus, TheSharedSetItemTextReachesOnlyListenersOfTheSentClass)
{
    Stage bus(10, 10);
    std::vector<std::string> log;
    PageListener carouselSide(log, "character"), categorySide(log, "category");
    bus.addEventListener(CharacterEvent::SET_ITEM, &carouselSide, &PageListener::onItem);
    // The type text is the same as in the line above, but the handler takes a CategoryEvent. The
    // CharacterEvent sent below must not reach it, or the log would get a second entry.
    bus.addEventListener(CategoryEvent::SET_ITEM, &categorySide, &PageListener::onPage);
    CharacterEvent wear(CharacterEvent::SET_ITEM, 0, "hair", "hair", 4);
    bus.dispatchEvent(wear);
    EXPECT_EQ(log, (std::vector<std::string>{"characteritem4"}));
}

}  // namespace
}  // namespace qm
