#pragma once
// Compiled plans kept on disk between runs, so that a start builds the scenes and templates it was
// built from last time without reading, expanding and compiling their content again.
//
// Each kept plan notes the files it was compiled from (the scene or template file, its bases and
// the templates of its instances) with their size, inode and change times, and the program that
// compiled it (its file's identity, as field tables are matched by position). A plan is used only
// while all of these are as they were; otherwise it is compiled again and the kept one replaced.
// A damaged file is logged and replaced, never built from. Writes go to a temporary file that is
// renamed into place, so two runs at once never see half a plan. The folder holds at most 256
// plans: past that, the ones written longest ago are removed.
#include "engine/scene/BuildPlan.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlanCache {
public:
    enum class Kind : uint8_t { Scene, Template };

    // Where the plans are kept (created when first written to); empty, the default, keeps none.
    static void setDirectory(std::filesystem::path dir);
    static const std::filesystem::path& directory();

    // The kept plan of the scene or template of that name in the current content folder, or nullptr
    // when there is none, it is out of date, or it is damaged (logged).
    static std::shared_ptr<const BuildPlan> load(Kind kind, std::string_view name);
    // Keeps a plan compiled from these files. A folder that cannot be written keeps nothing (one debug line).
    static void store(Kind kind, std::string_view name, const BuildPlan& plan, const std::vector<std::filesystem::path>& files);

    // The file that keeps a plan (tests).
    static std::filesystem::path fileFor(Kind kind, std::string_view name);
};

}  // namespace eng
