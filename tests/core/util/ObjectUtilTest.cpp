/*
 * Checks value comparison with a table of pairs, and merging by copying a source record into a
 * target and comparing the whole result. The third argument of mergeProperties switches from
 * adding unknown names to ignoring them, and a target can still refuse an assignment by returning
 * false from setProperty.
 */
#include "core/util/ObjectUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace qm {
namespace {

struct EqualsCase {
    PropertyValue a;
    PropertyValue b;
    bool equal;
};

TEST(ObjectUtil, EqualsComparesByValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An unset value equals just another unset one, not 0, false or an empty string. Whole and
    // fractional numbers compare across types (1 and 1.0), but bools and strings are never
    // converted to numbers.
    const EqualsCase cases[] = {
        {{}, {}, true},
        {{}, 0, false},
        {0, {}, false},
        {std::string(), {}, false},
        {false, {}, false},
        {1, 1, true},
        {1, 1.0, true},
        {2.5, 2.5, true},
        {1, 2, false},
        {true, 1, false},
        {std::string("1"), 1, false},
        {std::string("a"), std::string("a"), true},
        {std::string("a"), std::string("b"), false},
        {nan, nan, true},
        {nan, 0.0, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(ObjectUtil::equals(cases[i].a, cases[i].b), cases[i].equal);
        // The swapped call makes sure the result does not depend on which side holds which type.
        EXPECT_EQ(ObjectUtil::equals(cases[i].b, cases[i].a), cases[i].equal);
    }
}

// Takes only whole numbers for "size" and refuses to change "readOnly".
class PickyTarget : public PropertyRecord {
public:
    PickyTarget() : PropertyRecord{{"size", 12}, {"readOnly", 1}, {"color", 0}} {}
    bool setProperty(const std::string& name, const PropertyValue& value) override
    {
        if (name == "readOnly") return false;
        if (name == "size" && !std::holds_alternative<int>(value)) return false;
        // Accepted values are stored by the base class; a false above leaves the old value in
        // place.
        return PropertyRecord::setProperty(name, value);
    }
};

TEST(ObjectUtil, MergeCopiesEveryNameAndReplacesOnlyThoseGiven)
{
    const PropertyRecord source{{"size", 18}, {"font", "Open Sans"}};
    PropertyRecord target{{"size", 25}, {"leading", 2}};

    ObjectUtil::mergeProperties(&source, &target);

    EXPECT_EQ(target, (PropertyRecord{{"size", 18}, {"leading", 2}, {"font", std::string("Open Sans")}}));
    // The source was given a bare literal. Comparing with a std::string shows that it was stored
    // as text and not as another alternative, such as a bool.
    EXPECT_EQ(target.property("font"), PropertyValue(std::string("Open Sans")));
}

TEST(ObjectUtil, MergeWithValidateAddsNoNameAndLeavesTheOthersAlone)
{
    const PropertyRecord source{{"size", 18}, {"unknown", true}};
    PropertyRecord target{{"size", 25}, {"leading", 2}};

    ObjectUtil::mergeProperties(&source, &target, true);

    EXPECT_EQ(target, (PropertyRecord{{"size", 18}, {"leading", 2}}));
}

TEST(ObjectUtil, MergeSkipsRefusedAssignmentsAndGoesOn)
{
    // All three names exist in the target, so validation lets them through and the refusals come
    // from PickyTarget: readOnly for its name, "big" for not being an int.
    const PropertyRecord source{{"color", 0xFF0000}, {"readOnly", 5}, {"size", "big"}};
    PickyTarget target;

    ObjectUtil::mergeProperties(&source, &target, true);

    EXPECT_EQ(target.property("color"), PropertyValue(0xFF0000));
    EXPECT_EQ(target.property("readOnly"), PropertyValue(1));
    EXPECT_EQ(target.property("size"), PropertyValue(12));
}

TEST(ObjectUtil, MergeWithAMissingSideDoesNothing)
{
    const PropertyRecord source{{"size", 18}};
    PropertyRecord target{{"size", 25}};

    // Either side may be null; the target keeps its 25 in both calls.
    ObjectUtil::mergeProperties(nullptr, &target);
    ObjectUtil::mergeProperties(&source, nullptr);

    EXPECT_EQ(target, (PropertyRecord{{"size", 25}}));
}

}  // namespace
}  // namespace qm
