#pragma once
// Quality levels by number, with names. The levels are "Very Low", "Low", "Medium", "High", "Very High"
// and "Ultra" (0 to 5) unless a front end sets its own list; the level starts at 3. What a level means
// (shadows, draw distance) is the front end's business; the game reads and sets the number. State
// belongs to the running engine (see DisplayState.h).
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace eng {

struct QualityState {
    int level = 3;
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    static void reflect(RecordBuilder<QualityState>& r) { r.field("level", &QualityState::level).field("names", &QualityState::names); }
};

struct QualitySettings {
    static int GetQualityLevel();
    // A level outside 0..count-1 is logged and clamped into range.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();
    static int levelCount();
    // Replaces the list of levels (at least one); the level is clamped into the new range.
    static void setNames(std::vector<std::string> names);
};

}  // namespace eng
