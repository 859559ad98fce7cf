/*
 * Checks bindings that carry a model property to a target, either into a named property of it or
 * into a function. Creating a binding delivers the current value immediately; later values arrive
 * with the model's delayed change events, hence the advance(10) after writes. The remaining tests
 * cover how a binding ends: by unbinding, or because its target or its model is destroyed.
 * Binding::totalBindings() is shared by all tests, so counts are compared with a value taken at
 * the start.
 */
#include "ModelFixture.h"

#include "core/model/Binding.h"
#include "core/util/PropertyRecord.h"

#include <memory>

namespace qm {
namespace {

// A bound object with named properties that counts the writes it takes.
class Label : public ListenerOwner, public PropertyRecord {
public:
    bool setProperty(const std::string& name, const PropertyValue& value) override
    {
        // Counts before storing, so a write of an equal value would show up too.
        ++writes;
        return PropertyRecord::setProperty(name, value);
    }
    int writes = 0;
};

using BindingTest = ModelFixture;

TEST_F(BindingTest, CopiesTheValueAtOnceAndOnEveryChange)
{
    m_model.writeProperty("title", std::string("Pip"));
    Label label;
    // "Pip" is still waiting to be announced here; binding reads the current value and needs no
    // event.
    const auto binding = m_model.bind("title", label);

    EXPECT_TRUE(binding->bound());
    EXPECT_EQ(binding->property(), "title");
    EXPECT_EQ(binding->target(), &label);
    EXPECT_EQ(label.property("title"), PropertyValue(std::string("Pip")));

    m_model.writeProperty("title", std::string("Moss"));
    m_model.writeProperty("other", 1);
    advance(10);
    EXPECT_EQ(label.property("title"), PropertyValue(std::string("Moss")));
    EXPECT_FALSE(label.hasProperty("other"));
}

TEST_F(BindingTest, ASetterTextReceivesTheValueAsText)
{
    struct TextCase {
        PropertyValue value;
        std::string text;
    };
    const TextCase cases[] = {{3, "3"}, {2.5, "2.5"}, {4.0, "4"}, {true, "true"}, {std::string("Pip"), "Pip"}};
    Label label;
    m_model.bind("count", label, "text");
    // Each value differs from the one before it, since an equal value would raise no event. The
    // double 4.0 arrives as "4", without a decimal part.
    for (const auto& c : cases) {
        m_model.writeProperty("count", c.value);
        advance(10);
        EXPECT_EQ(label.property("text"), PropertyValue(c.text));
    }
}

TEST_F(BindingTest, ATargetThatAlreadyHoldsTheValueIsNotWritten)
{
    Label label;
    // The qualified call skips Label's override, so this preparation isn't counted in writes.
    label.PropertyRecord::setProperty("size", 12.0);
    m_model.writeProperty("size", 12);
    // The label holds 12.0 and the model 12, which compare equal, so the first copy is left out.
    m_model.bind("size", label);
    EXPECT_EQ(label.writes, 0);

    m_model.writeProperty("size", 14);
    advance(10);
    EXPECT_EQ(label.writes, 1);
}

TEST_F(BindingTest, AFunctionGetsAsManyValuesAsItTakes)
{
    Label label;
    std::vector<std::string> calls;
    m_model.writeProperty("n", 1);
    advance(10);
    // The call made while binding has no earlier value to pass, so `before` is empty even though
    // "n" was already announced as 1. On the change to 2 it receives 1. Functions run in the order
    // they were bound.
    m_model.bind("n", label, [&](const PropertyValue& now, const PropertyValue& before) {
        calls.push_back("two " + std::to_string(std::get<int>(now)) + " " +
                        (before == PropertyValue{} ? "none" : std::to_string(std::get<int>(before))));
    });
    m_model.bind("n", label,
                 [&](const PropertyValue& now) { calls.push_back("one " + std::to_string(std::get<int>(now))); });
    m_model.bind("n", label, [&] { calls.push_back("none"); });

    m_model.writeProperty("n", 2);
    advance(10);

    EXPECT_EQ(calls, (std::vector<std::string>{"two 1 none", "one 1", "none", "two 2 1", "one 2", "none"}));
}

TEST_F(BindingTest, UnbindAndRemoveStopTheUpdates)
{
    Label first;
    Label second;
    const int before = Binding::totalBindings();
    const auto kept = m_model.bind("v", first);
    m_model.bind("v", second);
    m_model.bind("w", second);
    EXPECT_EQ(Binding::totalBindings(), before + 3);

    kept->unbind();
    m_model.unbind(second);
    EXPECT_FALSE(kept->bound());
    EXPECT_EQ(Binding::totalBindings(), before + 1);

    m_model.writeProperty("v", 5);
    m_model.writeProperty("w", 5);
    advance(10);
    EXPECT_EQ(first.property("v"), PropertyValue{});
    EXPECT_EQ(second.property("v"), PropertyValue{});
    EXPECT_EQ(second.property("w"), PropertyValue{});
}

TEST_F(BindingTest, WithoutASourceOrAPropertyNothingIsBound)
{
    Label label;
    const int before = Binding::totalBindings();
    // create() still returns a binding object in these cases, one that reports itself as unbound
    // and has not touched the label.
    EXPECT_FALSE(Binding::create(nullptr, "v", label)->bound());
    EXPECT_FALSE(Binding::create(&m_model, "", label)->bound());
    EXPECT_EQ(Binding::totalBindings(), before);
    EXPECT_EQ(label.writes, 0);
}

TEST_F(BindingTest, ATargetThatGoesIsForgottenAndNeverCalledAgain)
{
    const int before = Binding::totalBindings();
    auto label = std::make_unique<Label>();
    int calls = 0;
    const auto binding = m_model.bind("v", *label, [&] { ++calls; });
    // Binding a function calls it once right away, even though "v" has no value yet.
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(Binding::totalBindings(), before + 1);

    label.reset();
    EXPECT_EQ(Binding::totalBindings(), before);
    EXPECT_EQ(binding->target(), nullptr);

    m_model.writeProperty("v", 1);
    advance(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(binding->bound());
}

TEST_F(BindingTest, AModelThatGoesLeavesItsBindingsHarmless)
{
    Label label;
    auto model = std::make_unique<TestModel>();
    const auto binding = model->bind("v", label);
    model.reset();
    // The handle outlives the model, so unbinding must work without a source.
    binding->unbind();
    EXPECT_FALSE(binding->bound());
}

}  // namespace
}  // namespace qm
