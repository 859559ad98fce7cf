#pragma once

#include "core/model/BindableModel.h"
#include "core/events/ModelChangeEvent.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {

// A model whose properties the test writes directly.
class TestModel : public BindableModel {
public:
    using BindableModel::readProperty;
    using BindableModel::writeProperty;
};

// One announced change as the listener heard it, with the time it came.
struct HeardChange {
    std::string property;
    PropertyValue newValue;
    PropertyValue oldValue;
    double atMs;

    friend bool operator==(const HeardChange&, const HeardChange&) = default;
};

inline void PrintTo(const HeardChange& change, std::ostream* out)
{
    *out << change.property << "@" << change.atMs;
}

// A fresh virtual clock and a model whose announcements are logged.
class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::reset();
        m_model.addEventListener(ModelChangeEvent::PROPERTY_CHANGED, m_listener, "log", [this](Event& event) {
            auto& change = dynamic_cast<ModelChangeEvent&>(event);
            EXPECT_EQ(change.source(), &m_model);
            m_heard.push_back({change.property(), change.newValue(), change.oldValue(), Clock::instance().now()});
        });
    }
    void TearDown() override { Clock::reset(); }

    static void advance(double ms) { Clock::instance().advance(ms); }

    TestModel m_model;
    ListenerOwner m_listener;
    std::vector<HeardChange> m_heard;
};

}  // namespace qm
