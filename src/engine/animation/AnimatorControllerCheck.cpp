/*
 * Registers a checker named "animators" during static initialization; when run, it reads the .json
 * files below the animators folder and passes on their problems. It calls
 * AnimatorController::readFile directly, past the cache of byName, and drops the controllers it
 * gets.
 */
#include "engine/animation/AnimatorControllerCheck.h"

#include "engine/animation/AnimatorController.h"
#include "engine/scene/ContentCheck.h"

#include <algorithm>
#include <system_error>

namespace eng {
namespace {
const bool registered = [] {
    registerContentChecker("animators", [](const std::filesystem::path& root, std::vector<std::string>& problems) {
        for (auto& p : checkAnimatorControllers(root)) problems.push_back(std::move(p));
    });
    return true;
}();
}  // namespace

std::vector<std::string> checkAnimatorControllers(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    const auto dir = root / "animators";
    std::error_code ec;
    // A content folder without animators is no problem and gives an empty list.
    if (!std::filesystem::is_directory(dir, ec)) return problems;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // For example, animators/cars/door.json gets the name "cars/door".
        auto name = std::filesystem::relative(f, dir, ec).replace_extension().generic_string();
        AnimatorController::readFile(f, name, problems);
    }
    return problems;
}

}  // namespace eng
