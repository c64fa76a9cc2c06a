/*
 * Formats the wall clock's local time through localtime_r, which fills the caller's struct instead
 * of shared storage.
 */
#include "engine/core/LocalTime.h"

#include <ctime>

namespace eng {

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace eng
