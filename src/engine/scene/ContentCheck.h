#pragma once
// Checks a content folder the way the game would load it: every scene in scenes/ and every
// template in resources/ (both recursively) is read and built dormant in a scratch engine, without
// running any lifecycle, and every component's CheckContent is asked for problems. Checkers that
// other modules register (the animation module checks animators/) run as well.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Every problem found, one line each, naming the file and object ("content/scenes/Cidade.scene.json:
// object \"Posto/Bomba\", Bomba: ..."). Empty when the content is fine; a folder without a scene
// or a template is a problem.
std::vector<std::string> checkContent(const std::filesystem::path& root);

using ContentChecker = std::function<void(const std::filesystem::path& root, std::vector<std::string>& problems)>;
// Adds a checker that checkContent runs; registering a name again replaces its checker.
void registerContentChecker(std::string name, ContentChecker checker);

}  // namespace eng
