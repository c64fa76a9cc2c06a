#pragma once
// A template read from the content folder: its object tree as JSON and the compiled form that
// Instantiate builds from. Apart from SceneManager.h so that a source that only instantiates
// templates needs no JSON code.
#include "engine/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct BuildPlan;
class Template;

// A template a tree was made from (its base, or the template of one of its instances), with the
// words that name it in a message ("content/resources/X.json: object \"X/Y\": template \"Z\": ").
struct TemplatePart {
    std::string where;
    const Template* from = nullptr;
};

// A parsed template (a tree of objects with their components and field values), loaded by resource
// path ("Carros/Carro0"), with any base template it derives from already merged in.
// The file format is described at the top of ContentFile.h.
class Template {
public:
    const std::string& path() const { return path_; }
    const json& tree() const { return tree_; }
    Template(std::string path, json tree) : path_(std::move(path)), tree_(std::move(tree)), source_(path_) {}
    // `sourceName` names the template in messages (its file).
    Template(std::string path, json tree, std::string sourceName)
        : path_(std::move(path)), tree_(std::move(tree)), source_(std::move(sourceName)) {}
    // A tree already expanded (no "base" or "template" left) from these parts.
    Template(std::string path, json tree, std::string sourceName, std::vector<TemplatePart> parts)
        : path_(std::move(path)), tree_(std::move(tree)), source_(std::move(sourceName)), parts_(std::move(parts)),
          expanded_(true) {}
    // A template built from a plan compiled before (PlanCache): it has no tree, which only the
    // expansion of other content reads, and that loads the template's file itself.
    Template(std::string path, std::string sourceName, std::shared_ptr<const BuildPlan> plan)
        : path_(std::move(path)), source_(std::move(sourceName)), expanded_(true), plan_(std::move(plan)) {}
    const std::string& sourceName() const { return source_; }
    // The templates it was made from (its base and the templates of its instances).
    const std::vector<TemplatePart>& parts() const { return parts_; }
    bool hasPlan() const { return plan_ != nullptr; }

    // The compiled form that Instantiate builds from, made on first use and kept (any "base" or
    // "template" still in the tree is merged in then). Throws ContentError when the tree is broken,
    // naming the part it was made from that is broken, if one is.
    const BuildPlan& plan() const;

private:
    std::string path_;
    json tree_;
    std::string source_;
    std::vector<TemplatePart> parts_;
    bool expanded_ = false;
    mutable std::shared_ptr<const BuildPlan> plan_;
};

}  // namespace eng
