// Comparing seen values with expected ones: at float precision, element-wise for lists, and
// refusing orderings that mean nothing.
#include "app/ScriptSyntax.h"
#include "app/ValueCompare.h"

#include <gtest/gtest.h>

using app::CompareOp;
using json = nlohmann::json;
namespace cmp = app::ValueCompare;

TEST(ValueCompare, Comparisons) {
    struct Case {
        json seen;
        const char* op;
        json expected;
        bool want;
    };
    // As a double, 0.1f is slightly more than 0.1, yet it must count as equal and not as greater,
    // so numbers are compared as floats. Integers are the exception: 9007199254740993 is 2^53 + 1,
    // which a double cannot hold. For ~=, a gap of 0.00009 passes and 0.0002 does not.
    const Case cases[] = {
        {3, "==", 3, true},
        {3, "==", 3.0, true},
        {3, "!=", 4, true},
        {json(0.405f), "==", 0.405, true},  // a float field against the text of the same number
        {json(0.1f), "<", 0.1, false},
        {json(0.1f), "<=", 0.1, true},
        {2, "<", 3, true},
        {2, ">=", 3, false},
        {5, ">", 4.5, true},
        {int64_t{9007199254740993}, "==", int64_t{9007199254740992}, false},  // ints compare exactly
        {true, "==", true, true},
        {true, "==", 1, true},  // booleans are stored as 1 and 0
        {false, "!=", 1, true},
        {"a", "==", "a", true},
        {"a", "<", "b", true},
        {"3", "==", 3, false},
        {nullptr, "==", nullptr, true},
        {json::array({1.0f, 0.5f, 0.0f, 1.0f}), "==", json::array({1, 0.5, 0, 1}), true},
        {json::array({1.0f, 0.5f, 0.0f, 1.0f}), "==", json::array({1, 0.5, 0}), false},
        {json::array({1.0f, 0.50005f, 0.0f, 1.0f}), "~=", json::array({1, 0.5, 0, 1}), true},
        {json::array({1.0f, 0.5002f, 0.0f, 1.0f}), "~=", json::array({1, 0.5, 0, 1}), false},
        {1.00009, "~=", 1, true},
        {1.0002, "~=", 1, false},
        {json{{"a", 1}}, "==", json{{"a", 1.0}}, true},
    };
    for (const Case& c : cases) {
        auto op = cmp::parseOp(c.op);
        // Ends the test on an unknown operator, since the next line dereferences the result.
        ASSERT_TRUE(op) << c.op;
        EXPECT_EQ(cmp::compare(c.seen, *op, c.expected), c.want) << c.seen.dump() << " " << c.op << " " << c.expected.dump();
    }
}

// Asking whether a string equals a number is simply false, but ordering them has no answer and
// throws. The same goes for ordering lists and for ~= on strings. An unknown operator gives an
// empty result instead of throwing.
TEST(ValueCompare, OrderingsThatMeanNothingAreErrors) {
    EXPECT_THROW(cmp::compare(json::array({1, 2}), CompareOp::Lt, json::array({1, 3})), app::ScriptError);
    EXPECT_THROW(cmp::compare("a", CompareOp::Gt, 3), app::ScriptError);
    EXPECT_THROW(cmp::compare("a", CompareOp::Near, "a"), app::ScriptError);
    EXPECT_FALSE(cmp::parseOp("=>"));
}

// nlohmann stores a float as a double, where 0.405f would print as roughly 0.4050000012. show must
// bring back the short form, inside lists and objects too.
TEST(ValueCompare, ShowsFloatsAtTheirOwnPrecision) {
    EXPECT_EQ(cmp::show(json(0.405f)), "0.405");
    EXPECT_EQ(cmp::show(json::array({1.0f, 0.1f})), "[1.0,0.1]");
    EXPECT_EQ(cmp::show(json{{"v", 0.3f}}), R"({"v":0.3})");
}
