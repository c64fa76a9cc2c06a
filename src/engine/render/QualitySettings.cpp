/*
 * Reads and changes the quality level and the list of level names held in the current display
 * state. Both setters keep the level a valid index into that list.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/render/DisplayState.h"

#include <algorithm>

namespace eng {
namespace {
QualityState& st() { return DisplayState::current().quality; }
}  // namespace

int QualitySettings::GetQualityLevel() { return st().level; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    QualityState& s = st();
    int last = static_cast<int>(s.names.size()) - 1;
    if (level < 0 || level > last) {
        // With six names the last level is 5, so a request for 9 is logged and becomes 5.
        log::warn("Quality level {} is out of range 0..{}; using {}", level, last, std::clamp(level, 0, last));
        level = std::clamp(level, 0, last);
    }
    s.level = level;
}

const std::vector<std::string>& QualitySettings::names() { return st().names; }
int QualitySettings::levelCount() { return static_cast<int>(st().names.size()); }

void QualitySettings::setNames(std::vector<std::string> names) {
    // An empty list would leave no valid level to clamp to, so the old one stays.
    if (names.empty()) {
        log::warn("Quality levels not changed: the list is empty");
        return;
    }
    QualityState& s = st();
    s.names = std::move(names);
    // Must follow the new list: going from six names to three turns level 5 into 2.
    s.level = std::clamp(s.level, 0, static_cast<int>(s.names.size()) - 1);
}

}  // namespace eng
