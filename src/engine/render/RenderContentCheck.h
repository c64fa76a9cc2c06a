#pragma once
// Content check of the render assets under a content folder: every texture list in textures/, every mesh list in meshes/ and every
// material file in materials/ (and its subfolders) is read; each problem is a line naming the file.
// `garagem check` runs it through the scene module's content checkers.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

std::vector<std::string> checkRenderContent(const std::filesystem::path& root);

}  // namespace eng
