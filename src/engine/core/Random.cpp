/*
 * Draws from one shared 64-bit Mersenne Twister, so repeating results takes the same seed and the
 * same order of calls.
 */
#include "engine/core/Random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(20261230);
    return e;
}
}  // namespace

void seed(uint64_t s) { engine().seed(s); }

float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine());
}

int Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(engine());
}

float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine()); }

}  // namespace eng::Random
