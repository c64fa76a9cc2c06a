#pragma once
// The local date and time as "YYYYMMDD-HHMMSS", for names of files the game writes (a damaged store
// moved aside, a screenshot). Read from the wall clock: never inside a frame's game logic.
#include <string>

namespace eng {

std::string localTimestamp();

}  // namespace eng
