// Curves (cubic Hermite between keys, held outside them) and colour gradients.
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace eng;

namespace {

TEST(CurveTest, HermiteBetweenKeysUsesValuesAndTangents) {
    struct Case {
        AnimationCurve curve;
        float t;
        float want;
    } cases[] = {
        // Flat tangents: smoothstep between the values.
        {AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
        {AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
        // Tangents alone lift the middle: h10 * m0 + h11 * m1 = 0.125 * 1 + (-0.125) * (-1).
        {AnimationCurve({{0, 0, 0, 1}, {1, 0, -1, 0}}), 0.5f, 0.25f},
        // Tangents are per unit of time: a segment twice as long doubles their effect.
        {AnimationCurve({{0, 0, 0, 1}, {2, 0, -1, 0}}), 1.0f, 0.5f},
        // Tangents equal to the slope give a straight line, also off the middle.
        {AnimationCurve::Linear(1, 10, 3, 20), 1.5f, 12.5f},
        // Three keys: the segment that holds t is used.
        {AnimationCurve({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}), 1.5f, 5.0f},
        // Outside the keys the end values hold, whatever the tangents.
        {AnimationCurve({{0, 2, 5, 5}, {1, 3, 5, 5}}), -4.0f, 2.0f},
        {AnimationCurve({{0, 2, 5, 5}, {1, 3, 5, 5}}), 7.0f, 3.0f},
        // One key is a constant; no key is 0.
        {AnimationCurve({{0.5f, 7, 3, 3}}), -1.0f, 7.0f},
        {AnimationCurve({{0.5f, 7, 3, 3}}), 9.0f, 7.0f},
        {AnimationCurve(), 0.3f, 0.0f},
        // A non-finite tangent holds the left value (a step).
        {AnimationCurve({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}}), 0.9f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-5f) << "t=" << c.t;
}

TEST(CurveTest, HelpersAndKeyOrder) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(ease.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(ease.Evaluate(2), 10);
    EXPECT_LT(ease.Evaluate(0.1f), 0.5f * AnimationCurve::Linear(0, 0, 2, 10).Evaluate(0.1f));  // starts slowly

    AnimationCurve c;
    c.AddKey(1, 10);
    c.AddKey(0, 0);
    EXPECT_EQ(c.AddKey(0.5f, 3), 1);
    EXPECT_TRUE(c.isSorted());
    EXPECT_FLOAT_EQ(c.keys[1].value, 3);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.5f), 4);
    EXPECT_EQ(AnimationCurve({{0, 0, 0, 0}}).Evaluate(std::nanf("")), 0.0f);  // NaN time gives the first value
}

TEST(CurveTest, CurveAndGradientAreFieldValues) {
    AnimationCurve c;
    readValue(typeDescOf<AnimationCurve>(), &c,
              json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, {"time": 1, "value": 2}]})"), nullptr);
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_FLOAT_EQ(c.keys[0].outTangent, 2);
    EXPECT_EQ(writeValue(typeDescOf<AnimationCurve>(), &c)["keys"][1]["value"], 2.0f);

    Gradient g;
    readValue(typeDescOf<Gradient>(), &g,
              json::parse(R"({"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}], "alphaKeys": [], "mode": "Fixed"})"), nullptr);
    EXPECT_EQ(g.mode, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.7f), Color(1, 0, 0, 1));
    EXPECT_THROW(readValue(typeDescOf<Gradient>(), &g, json::parse(R"({"mode": "Smooth"})"), nullptr), ContentError);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparatelyAndClamps) {
    Gradient g;
    g.SetKeys({{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}},  // out of order on purpose
              {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case {
        float t;
        Color want;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}},        {0.25f, {0.5f, 0.5f, 0, 0.75f}}, {0.5f, {0, 1, 0, 0.5f}},
        {0.75f, {0, 0.5f, 0.5f, 0.25f}}, {1.0f, {0, 0, 1, 0}},        {-3.0f, {1, 0, 0, 1}},
        {8.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.want.a, 1e-5f) << c.t;
    }
    // Keys inside 0..1 hold their colour towards the ends.
    Gradient inner;
    inner.colorKeys = {{Color(0.2f, 0.2f, 0.2f), 0.3f}, {Color(0.8f, 0.8f, 0.8f), 0.6f}};
    EXPECT_FLOAT_EQ(inner.Evaluate(0.1f).r, 0.2f);
    EXPECT_FLOAT_EQ(inner.Evaluate(0.9f).r, 0.8f);
    EXPECT_FLOAT_EQ(inner.Evaluate(0.45f).r, 0.5f);
    // Fixed mode takes the first key at or after t.
    inner.mode = GradientMode::Fixed;
    EXPECT_FLOAT_EQ(inner.Evaluate(0.45f).r, 0.8f);
    EXPECT_FLOAT_EQ(inner.Evaluate(0.3f).r, 0.2f);
    // No keys: opaque white.
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::white());
}

}  // namespace
