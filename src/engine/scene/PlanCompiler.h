#pragma once
// Compiles expanded object trees (no "base" or "template" left, see TemplateExpander) into a
// BuildPlan, checking everything a build could trip over: unknown keys, component types and fields,
// values of the wrong kind (each field is read once into a scratch component of its type), and
// references that name nothing. Errors are ContentErrors naming the file, the object path and,
// where it applies, the component type and field path:
//   content/resources/Carros/Carro0.json: object "Carro0/Rodas/FL", Carro.rodas.FL: reference "X" names no object
#include "engine/scene/BuildPlan.h"

#include <string>
#include <vector>

namespace eng {

class PlanCompiler {
public:
    // Where references start: a scene's paths begin with a root object's name; a template's are
    // relative to its single root ("." being the root itself).
    enum class Mode { Scene, Template };

    static BuildPlan compile(const json& roots, Mode mode, std::string source);
    // A template's single root.
    static BuildPlan compileTemplate(const json& root, std::string source);

private:
    PlanCompiler(Mode mode, std::string source);
    void addRoot(const json& root);
    BuildPlan finish();
    void addNode(const json& j, int parent, int depth);
    void compileComponents(int node);
    ValueOp compileValue(const TypeDesc& t, void* p, const json& j, int node, const std::string& field);
    ValueOp compileRef(const TypeDesc& t, const json& j, int node);
    int descend(int from, std::string_view path) const;
    [[noreturn]] void fail(int node, const std::string& what) const;
    [[noreturn]] void failField(int node, const std::string& field, const std::string& what) const;

    Mode mode_;
    BuildPlan plan_;
    std::vector<const json*> source_;        // each node's JSON
    std::vector<std::vector<int>> children_;  // each node's children, in order
};

}  // namespace eng
