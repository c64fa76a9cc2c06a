#include "engine/scene/TemplateLibrary.h"

#include "engine/scene/ContentFile.h"
#include "engine/scene/TemplateExpander.h"

#include <algorithm>

namespace eng {

TemplateLibrary& TemplateLibrary::instance() {
    static TemplateLibrary library;
    return library;
}

const Template& TemplateLibrary::get(std::string_view resourcePath) {
    std::filesystem::path file = ContentFile::templateFile(resourcePath);
    std::string key = file.lexically_normal().string();
    if (auto it = cache_.find(key); it != cache_.end()) return *it->second;

    std::string display = ContentFile::displayName(file);
    std::string path(resourcePath);
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        std::string chain;
        for (auto it = std::find(loading_.begin(), loading_.end(), path); it != loading_.end(); ++it) chain += *it + " -> ";
        throw ContentError(display + ": template cycle: " + chain + path);
    }

    loading_.push_back(path);
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};

    json tree = TemplateExpander(*this).expandTemplateRoot(ContentFile::read(file, display), display);
    auto t = std::make_unique<Template>(path, std::move(tree), display);
    t->plan();  // compiles now, so a broken template is reported here, naming its file
    return *cache_.emplace(std::move(key), std::move(t)).first->second;
}

void TemplateLibrary::clear() { cache_.clear(); }

}  // namespace eng
