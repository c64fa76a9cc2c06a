#pragma once
// Content check of the animator controllers: every content/animators/*.json (subfolders included) is
// read; each problem is a line naming the file and the place in it (unknown parameters in conditions,
// unknown states or clips, bad paths and properties, bad keys). `garagem check` runs it through the
// scene module's content checkers; whether the animated objects exist is checked per template by
// Animator::CheckContent.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

std::vector<std::string> checkAnimatorControllers(const std::filesystem::path& root);

}  // namespace eng
