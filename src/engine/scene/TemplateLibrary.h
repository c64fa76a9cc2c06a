#pragma once
// The templates of the content folder, each read, merged with its base, expanded and compiled once,
// then kept for the rest of the run (or until cleared). Loading notes which templates are being
// loaded so that a template deriving from, or containing, itself is reported instead of looping.
#include "engine/scene/SceneManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class TemplateLibrary {
public:
    static TemplateLibrary& instance();

    // The template at a resource path. Throws ContentError naming its file when it is missing or
    // broken, or when it takes part in a cycle.
    const Template& get(std::string_view resourcePath);
    void clear();

private:
    std::unordered_map<std::string, std::unique_ptr<Template>> cache_;  // by file
    std::vector<std::string> loading_;                                  // resource paths being loaded
};

}  // namespace eng
