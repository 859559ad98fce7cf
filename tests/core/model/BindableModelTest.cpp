/*
 * Checks when and how property writes on a model become change events, using a virtual clock so
 * that times are exact. Tests write properties, move the clock with advance(), and compare the
 * fixture's log of property, new value, old value and time. A written value can be read at once,
 * while its event waits ten milliseconds and goes out in a batch with other pending changes. The
 * last tests destroy the model before or during such a batch.
 */
#include "ModelFixture.h"

#include <memory>

namespace qm {
namespace {

using BindableModelTest = ModelFixture;

TEST_F(BindableModelTest, WritesWithinTheDelayGiveOneEventWithTheLastValue)
{
    m_model.writeProperty("size", 7);
    advance(100);
    m_heard.clear();

    m_model.writeProperty("size", 1);
    advance(3);
    m_model.writeProperty("size", 2);
    advance(3);
    m_model.writeProperty("size", 3);
    advance(3);
    EXPECT_TRUE(m_heard.empty());
    EXPECT_EQ(m_model.readProperty("size"), PropertyValue(3));

    // The delay counts from the first write at 100 and later writes to the same property don't
    // extend it, so the event comes at 110. Its old value is 7, the last one announced; 1 and 2
    // are never heard.
    advance(1);
    EXPECT_EQ(m_heard, (std::vector<HeardChange>{{"size", 3, 7, 110}}));
    advance(1000);
    EXPECT_EQ(m_heard.size(), 1u);
}

TEST_F(BindableModelTest, WritingTheOldValueBackBeforeTheAnnouncementGivesNoEvent)
{
    m_model.writeProperty("name", std::string("Pip"));
    // A property never written reads as an empty PropertyValue, so this restores the starting
    // value.
    m_model.writeProperty("name", PropertyValue{});
    advance(1000);
    EXPECT_TRUE(m_heard.empty());
    EXPECT_EQ(m_model.readProperty("name"), PropertyValue{});
}

TEST_F(BindableModelTest, AWriteOfAnEqualNumberIsNoChange)
{
    m_model.writeProperty("scale", 1);
    advance(100);
    // The int 1 and the double 1.0 count as equal.
    m_model.writeProperty("scale", 1.0);
    advance(100);
    EXPECT_EQ(m_heard.size(), 1u);
}

TEST_F(BindableModelTest, PropertiesAreAnnouncedTogetherInTheOrderOfTheirFirstChange)
{
    m_model.writeProperty("b", 1);
    advance(4);
    m_model.writeProperty("a", true);
    advance(4);
    m_model.writeProperty("b", 2);
    advance(5);
    EXPECT_TRUE(m_heard.empty());

    // A property that joins the batch restarts the delay: "a" joined at 4, so both go out at 14.
    // The second write to "b" at 8 changes its value but not the time.
    advance(1);
    EXPECT_EQ(m_heard, (std::vector<HeardChange>{{"b", 2, {}, 14}, {"a", true, {}, 14}}));
}

TEST_F(BindableModelTest, TakingOneOfTwoChangesBackKeepsTheOther)
{
    m_model.writeProperty("a", 1);
    m_model.writeProperty("b", 1);
    m_model.writeProperty("a", PropertyValue{});
    advance(10);
    EXPECT_EQ(m_heard, (std::vector<HeardChange>{{"b", 1, {}, 10}}));
}

TEST_F(BindableModelTest, AWriteMadeWhileChangesAreAnnouncedIsAnnouncedNext)
{
    ListenerOwner writer;
    m_model.addEventListener(ModelChangeEvent::PROPERTY_CHANGED, writer, "write", [this](Event& event) {
        auto& change = dynamic_cast<ModelChangeEvent&>(event);
        // Matching the value 1 keeps the later event for 2 from writing again.
        if (change.property() == "a" && change.newValue() == PropertyValue(1)) {
            m_model.writeProperty("b", 7);
            m_model.writeProperty("a", 2);
        }
    });
    m_model.writeProperty("a", 1);
    m_model.writeProperty("b", 5);
    advance(10);
    // "b" is announced with 5 although it already holds 7: a running batch keeps its own values.
    ASSERT_EQ(m_heard, (std::vector<HeardChange>{{"a", 1, {}, 10}, {"b", 5, {}, 10}}));

    advance(10);
    EXPECT_EQ(m_heard, (std::vector<HeardChange>{{"a", 1, {}, 10}, {"b", 5, {}, 10}, {"b", 7, 5, 20},
                                                 {"a", 2, 1, 20}}));
    EXPECT_EQ(m_model.readProperty("a"), PropertyValue(2));
    EXPECT_EQ(m_model.readProperty("b"), PropertyValue(7));
}

TEST_F(BindableModelTest, AListenerSeesEveryValueOfTheBatchAlreadyCurrent)
{
    std::vector<PropertyValue> seen;
    ListenerOwner reader;
    m_model.addEventListener(ModelChangeEvent::PROPERTY_CHANGED, reader, "read",
                             [&](Event&) { seen.push_back(m_model.readProperty("b")); });
    m_model.writeProperty("a", 1);
    m_model.writeProperty("b", 2);
    advance(10);
    EXPECT_EQ(seen, (std::vector<PropertyValue>{2, 2}));
}

TEST_F(BindableModelTest, APendingAnnouncementEndsWithTheModel)
{
    auto model = std::make_unique<TestModel>();
    int heard = 0;
    model->addEventListener(ModelChangeEvent::PROPERTY_CHANGED, m_listener, "count", [&](Event&) { ++heard; });
    model->writeProperty("a", 1);
    model.reset();

    advance(100);
    EXPECT_EQ(heard, 0);
}

TEST_F(BindableModelTest, AListenerMayEndTheModelWhileItAnnounces)
{
    auto model = std::make_unique<TestModel>();
    int heard = 0;
    model->addEventListener(ModelChangeEvent::PROPERTY_CHANGED, m_listener, "end", [&](Event&) {
        ++heard;
        model.reset();
    });
    model->writeProperty("a", 1);
    model->writeProperty("b", 1);

    advance(100);
    // Only "a" is heard, because ending the model drops the event for "b".
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace qm
