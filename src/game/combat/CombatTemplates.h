#pragma once
// One registration for the combat templates that read their authored values from the file of the
// same path: every listed template that `pick` chooses gets a factory that loads its Values and
// builds the object with them.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/content/ContentNames.h"

namespace game {

// build(scene, parent, name without its folder, values) answers the built component.
// `what` names the kind in the error of a file that cannot be read ("attack tile").
template <typename Values, typename Pick, typename Build>
void RegisterValueTemplates(engine::TemplateLibrary& library, Pick pick, std::string_view what, Build build) {
    for (const TemplateName& t : GameTemplates()) {
        if (!pick(t)) continue;
        const std::string path(t.name);
        const std::string name(path.substr(path.find('/') + 1));
        library.RegisterWithValues<Values>(
            path, path, "Could not load the " + std::string(what) + " values \"" + path + "\"",
            [name, build](engine::Scene& scene, engine::Node* parent, const Values& values) {
                return build(scene, parent, name, values)->node();
            });
    }
}

}  // namespace game

namespace game {

// Picks the templates whose names start with `prefix`.
inline auto TemplatesStartingWith(std::string_view prefix) {
    return [prefix](const TemplateName& t) { return t.name.substr(0, prefix.size()) == prefix; };
}

}  // namespace game
