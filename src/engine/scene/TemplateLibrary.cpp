#include "engine/scene/TemplateLibrary.h"

#include "engine/scene/BuildPlan.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/PlanCache.h"
#include "engine/scene/TemplateExpander.h"

#include <algorithm>

namespace eng {

TemplateLibrary& TemplateLibrary::instance() {
    // Kept to the very end of the process: freeing every compiled template at exit is work for nothing.
    static TemplateLibrary& library = *new TemplateLibrary;
    return library;
}

namespace {

struct Link {
    std::string path, key, display;
    json root;
    std::string base;  // empty when the template has none
};

std::string nameOf(const json& root) {
    return root.is_object() && root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : "?";
}

// How a derived template names a problem of its base, as TemplateExpander words it.
std::string throughBase(const Link& derived, const std::string& why) {
    return derived.display + ": object " + json(nameOf(derived.root)).dump() + ": base " + ContentFile::shown(json(derived.base)) +
           ": " + why;
}

}  // namespace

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
    if (nesting_ >= kMaxNesting)
        throw ContentError(display + ": templates hold instances of templates more than " + std::to_string(kMaxNesting) +
                           " deep");

    // The chain of bases is read in a loop, up to a base already loaded or one without a base, and
    // then built from its far end, so that each template merges onto a base that is ready and a
    // long chain costs no stack. A problem anywhere is told through every template deriving from it.
    std::vector<Link> chain;
    auto fail = [&](size_t at, std::string why) {
        for (size_t j = at; j-- > 0;) why = throughBase(chain[j], why);
        return ContentError(why);
    };
    for (std::filesystem::path f = file;;) {
        Link link{chain.empty() ? path : chain.back().base, f.lexically_normal().string(), ContentFile::displayName(f), {}, {}};
        try {
            link.root = ContentFile::read(f, link.display);
            if (link.root.is_object() && link.root.contains("base")) {
                const json& base = link.root["base"];
                if (!base.is_string())
                    throw ContentError(link.display + ": object " + json(nameOf(link.root)).dump() +
                                       ": \"base\" must be a resource path, got " + ContentFile::shown(base));
                link.base = base.get<std::string>();
            }
        } catch (const ContentError& e) {
            throw fail(chain.size(), e.what());
        }
        chain.push_back(std::move(link));
        const Link& derived = chain.back();
        if (derived.base.empty()) break;
        try {
            f = ContentFile::templateFile(derived.base);
        } catch (const ContentError& e) {
            throw fail(chain.size() - 1, throughBase(derived, e.what()));
        }
        if (cache_.count(f.lexically_normal().string())) break;
        bool seen = std::find(loading_.begin(), loading_.end(), derived.base) != loading_.end() ||
                    std::any_of(chain.begin(), chain.end(), [&](const Link& l) { return l.path == derived.base; });
        if (seen) break;  // the expansion below reports the cycle with its whole chain
        if (chain.size() > kMaxBases)
            throw ContentError(chain.front().display + ": object " + json(nameOf(chain.front().root)).dump() +
                               ": derives through more than " + std::to_string(kMaxBases) + " bases (" + chain[1].path +
                               ", " + chain[2].path + ", ... " + derived.base + ", ...)");
    }

    ++nesting_;
    size_t pushed = 0;
    struct Pop {
        TemplateLibrary& lib;
        size_t& pushed;
        ~Pop() {
            lib.loading_.resize(lib.loading_.size() - pushed);
            --lib.nesting_;
        }
    } pop{*this, pushed};
    for (const Link& l : chain) {
        loading_.push_back(l.path);
        ++pushed;
    }

    const Template* built = nullptr;
    for (size_t i = chain.size(); i-- > 0;) {
        Link& l = chain[i];
        try {
            // Compiled when first built from (Template::plan), so that a template only derived from
            // or placed in a scene is compiled once, as part of what is built.
            TemplateExpander expander(*this);
            json tree = expander.expandTemplateRoot(std::move(l.root), l.display);
            auto t = std::make_unique<Template>(l.path, std::move(tree), l.display, expander.parts());
            built = cache_.emplace(l.key, std::move(t)).first->second.get();
        } catch (const ContentError& e) {
            throw fail(i, e.what());
        }
    }
    return *built;
}

const Template& TemplateLibrary::compiled(std::string_view resourcePath) {
    std::filesystem::path file = ContentFile::templateFile(resourcePath);
    std::string key = file.lexically_normal().string();
    if (auto it = kept_.find(key); it != kept_.end()) return *it->second;
    auto loaded = cache_.find(key);
    if (loaded != cache_.end() && loaded->second->hasPlan()) return *loaded->second;
    if (auto plan = PlanCache::load(PlanCache::Kind::Template, resourcePath)) {
        auto t = std::make_unique<Template>(std::string(resourcePath), ContentFile::displayName(file), std::move(plan));
        return *kept_.emplace(key, std::move(t)).first->second;
    }
    const Template& t = get(resourcePath);
    const BuildPlan& plan = t.plan();
    if (!PlanCache::directory().empty()) {
        std::vector<std::filesystem::path> files;
        addFiles({TemplatePart{{}, &t}}, files);
        PlanCache::store(PlanCache::Kind::Template, resourcePath, plan, files);
    }
    return t;
}

void TemplateLibrary::addFiles(const std::vector<TemplatePart>& parts, std::vector<std::filesystem::path>& files) {
    std::vector<const Template*> seen, todo;
    for (const TemplatePart& p : parts) todo.push_back(p.from);
    while (!todo.empty()) {
        const Template* t = todo.back();
        todo.pop_back();
        if (!t || std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
        seen.push_back(t);
        files.push_back(ContentFile::templateFile(t->path()).lexically_normal());
        for (const TemplatePart& p : t->parts()) todo.push_back(p.from);
    }
}

void TemplateLibrary::clear() {
    cache_.clear();
    kept_.clear();
}

}  // namespace eng
