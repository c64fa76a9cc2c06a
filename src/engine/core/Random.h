#pragma once
// The engine's seedable random source. One per process; `--seed` sets it.
#include <cstdint>

namespace eng::Random {

void seed(uint64_t s);
// Uniform float in [min, max].
float Range(float min, float max);
// Uniform int in [min, max) (max excluded); min when max <= min.
int Range(int min, int max);
// Uniform float in [0, 1].
float value();

}  // namespace eng::Random
