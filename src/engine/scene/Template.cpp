/*
 * Compiles a template's tree into its build plan on the first call to `plan` and returns the kept
 * plan after that; a tree not yet expanded goes through a TemplateExpander first.
 */
#include "engine/scene/Template.h"

#include "engine/scene/BuildPlan.h"
#include "engine/scene/PlanCompiler.h"
#include "engine/scene/TemplateExpander.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

const BuildPlan& Template::plan() const {
    if (plan_) return *plan_;
    if (expanded_) {
        try {
            plan_ = std::make_shared<const BuildPlan>(PlanCompiler::compileTemplate(tree_, source_));
        } catch (const ContentError&) {
            // Throws in place of the line below when a part fails to compile by itself; coming
            // back means the parts compile and the fault lies in this tree.
            TemplateExpander::blameBrokenPart(parts_);
            throw;
        }
        return *plan_;
    }
    TemplateExpander expander(TemplateLibrary::instance());
    json tree = expander.expandTemplateRoot(tree_, source_);
    try {
        plan_ = std::make_shared<const BuildPlan>(PlanCompiler::compileTemplate(tree, source_));
    } catch (const ContentError&) {
        TemplateExpander::blameBrokenPart(expander.parts());
        throw;
    }
    return *plan_;
}

}  // namespace eng
