// Small engine services: animator parameter ids, the seedable random source, and the log.
#include "engine/core/AnimatorParamId.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace eng;

// Computed at compile time, so animators and game code can key parameters by constants.
static_assert(animatorParamId("HorizontalSpeed") == animatorParamId(std::string_view("HorizontalSpeed")));
// Ids are case-sensitive: a parameter must be spelled the same in content and code.
static_assert(animatorParamId("IsGrounded") != animatorParamId("isGrounded"));
// The unsigned value is above the int32_t maximum of 2147483647, so the cast wraps it to
// -2128831035; ids can be negative.
static_assert(animatorParamId("") == static_cast<int32_t>(2166136261u));

TEST(AnimatorParamId, TheGamesParameterNamesGetDistinctIds) {
    constexpr int32_t ids[] = {animatorParamId("HorizontalSpeed"), animatorParamId("VerticalSpeed"), animatorParamId("IsGrounded"),
                               animatorParamId("aro"), animatorParamId("fora"), animatorParamId("tala")};
    // A set drops duplicates, so equal sizes mean that no two names share an id.
    EXPECT_EQ(std::set<int32_t>(std::begin(ids), std::end(ids)).size(), std::size(ids));
    std::string runtime = "tala";
    EXPECT_EQ(animatorParamId(runtime), ids[5]) << "the same id at run time";
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    // Takes 60 values, three kinds in a fixed order. The kinds draw on the same seeded source, so
    // a sequence repeats only when the calls come in the same order.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(Random::Range(-5.0f, 5.0f));
            out.push_back(static_cast<float>(Random::Range(0, 10)));
            out.push_back(Random::value());
        }
        return out;
    };
    Random::seed(1234);
    const auto first = draw();
    Random::seed(1234);
    EXPECT_EQ(draw(), first);
    Random::seed(4321);
    EXPECT_NE(draw(), first);

    // One bound for the three kinds: floats from -5 to 5, ints from 0 to 9 and value() from 0 to
    // 1.
    for (float v : first) EXPECT_TRUE(v >= -5 && v <= 10) << v;
    for (int i = 0; i < 200; ++i) {
        int n = Random::Range(3, 6);
        EXPECT_TRUE(n >= 3 && n < 6) << "the int range excludes its maximum: " << n;
        float f = Random::value();
        EXPECT_TRUE(f >= 0 && f <= 1) << f;
    }
    // Minimum and maximum are equal, so the range with its maximum excluded is empty; the minimum
    // comes back.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(2.0f, 1.0f), 2.0f) << "an empty range gives its minimum";
}

TEST(Log, CapturesSeeLinesAndTheSwitchDropsThem) {
    log::setEcho(false);
    log::Capture outer;
    log::info("motor {} ligado", 1);
    {
        log::Capture inner;
        log::warn("pneu {}", "furado");
        log::error("sem {}", "gasolina");
        // Fatal on a mismatch, because the lines are read by index next.
        ASSERT_EQ(inner.lines().size(), 2u) << "a capture sees only lines written while it lives";
        EXPECT_EQ(inner.lines()[0].level, log::Level::Warning);
        EXPECT_EQ(inner.lines()[1].level, log::Level::Error);
        EXPECT_EQ(inner.lines()[1].text, "sem gasolina");
    }
    // Captures nest without taking lines from each other: one line before the inner capture plus
    // the two written during it.
    EXPECT_EQ(outer.lines().size(), 3u);
    EXPECT_TRUE(outer.contains("motor 1 ligado"));
    EXPECT_EQ(outer.count("pneu"), 1u);

    // The switch belongs to the whole log, not to a capture. It must be turned on again below, or
    // later checks on logged lines would find nothing.
    log::setEnabled(false);
    log::error("dropped");
    EXPECT_FALSE(log::enabled());
    log::setEnabled(true);
    EXPECT_FALSE(outer.contains("dropped")) << "a switched-off log drops every line, captures included";
    // The capture made before the switch-off goes on collecting once the log is back on.
    log::info("back");
    EXPECT_TRUE(outer.contains("back"));
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
}
