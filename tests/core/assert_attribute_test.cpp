// Release-data checks on marked configuration fields.
#include "core/assert_attribute.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Utils::AssertAttribute;
using Type = Utils::AssertionConditionType;

// Builds conditions from a type and, for Equals, an expected value, then hands Check values of
// different C++ types to see which satisfy them; Describe puts a condition into words. The
// enumerators' numbers are pinned first, so reordering them fails here.
TEST(AssertAttribute, ConditionValues) {
    EXPECT_EQ(static_cast<int>(Type::True), 0);
    EXPECT_EQ(static_cast<int>(Type::False), 1);
    EXPECT_EQ(static_cast<int>(Type::Null), 2);
    EXPECT_EQ(static_cast<int>(Type::NonNull), 3);
    EXPECT_EQ(static_cast<int>(Type::Equals), 4);
}

TEST(AssertAttribute, BooleanConditions) {
    const AssertAttribute mustBeFalse(Type::False), mustBeTrue(Type::True);
    EXPECT_TRUE(mustBeFalse.Check(false));
    EXPECT_FALSE(mustBeFalse.Check(true));
    EXPECT_TRUE(mustBeTrue.Check(true));
    EXPECT_FALSE(mustBeTrue.Check(1)); // an int is not a bool
    EXPECT_EQ(mustBeFalse.Describe(), "must be False");
}

TEST(AssertAttribute, NullConditions) {
    const AssertAttribute mustBeNull(Type::Null), mustBeSet(Type::NonNull);
    int value = 3;
    EXPECT_TRUE(mustBeNull.Check(static_cast<int*>(nullptr)));
    EXPECT_FALSE(mustBeNull.Check(&value));
    EXPECT_TRUE(mustBeSet.Check(std::make_shared<int>(1)));
    EXPECT_FALSE(mustBeSet.Check(std::shared_ptr<int>()));
    // An empty string still counts as set: NonNull asks about null, not emptiness.
    EXPECT_TRUE(mustBeSet.Check(std::string()));
}

TEST(AssertAttribute, EqualsComparesNumbersByValue) {
    const AssertAttribute mustBeZero(Type::Equals, int64_t{0});
    EXPECT_TRUE(mustBeZero.Check(0));
    EXPECT_TRUE(mustBeZero.Check(0.0f));
    EXPECT_FALSE(mustBeZero.Check(3));
    // false would convert to 0, yet Equals keeps bool apart from the numbers, while an int64_t 0
    // matches both int 0 and float 0.
    EXPECT_FALSE(mustBeZero.Check(false));
    EXPECT_EQ(mustBeZero.Describe(), "must equal 0");

    const AssertAttribute mustBeName(Type::Equals, std::string("main"));
    // A literal and a std::string match by their text.
    EXPECT_TRUE(mustBeName.Check("main"));
    EXPECT_FALSE(mustBeName.Check(std::string("dev")));
}

} // namespace
