#pragma once
// The templates of the content folder, each read, merged with its base and expanded once, compiled
// when first built from, then kept for the rest of the run, across restarts of the game (or until
// cleared). Loading notes which templates are being loaded so that a template deriving from, or
// containing, itself is reported instead of looping.
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class TemplateLibrary {
public:
    // Limits that keep broken content from exhausting the stack: the bases one template derives
    // through, and templates holding instances of templates (each level may nest objects
    // TemplateExpander::kMaxDepth deep). Shipped content stays far below both.
    static constexpr size_t kMaxBases = 64;
    static constexpr int kMaxNesting = 16;

    static TemplateLibrary& instance();

    // The template at a resource path, expanded (its plan is compiled on first use). Throws
    // ContentError naming its file when it is missing, is not a template or takes part in a cycle.
    const Template& get(std::string_view resourcePath);
    // The template at a resource path with its plan compiled, for building from: the plan kept by an
    // earlier run when it is current (PlanCache), else compiled now and kept for later runs.
    const Template& compiled(std::string_view resourcePath);
    void clear();

    // The content files a tree made from these parts was read from: each part's template file, and
    // those of the parts it was made from in turn.
    static void addFiles(const std::vector<TemplatePart>& parts, std::vector<std::filesystem::path>& files);

private:
    std::unordered_map<std::string, std::unique_ptr<Template>> cache_;  // by file
    std::unordered_map<std::string, std::unique_ptr<Template>> kept_;   // by file: made from kept plans
    std::vector<std::string> loading_;                                  // resource paths being loaded
    int nesting_ = 0;                                                   // calls of get under way
};

}  // namespace eng
