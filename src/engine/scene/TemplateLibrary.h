#pragma once
// Named factories that build a node tree with its components ("Tiles/Archers", "Boat", ...).
// A factory creates its root under the given parent and wires the components; authored values
// come from data/.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

class Node;
class Scene;

class TemplateLibrary {
public:
    using Factory = std::function<Node*(Scene&, Node* parent)>;
    // Loads what the template's factory reads from data/ without building anything: empty, or
    // the fault ("Boat.json: is missing"). A file the loader refused has been reported by it.
    using Check = std::function<std::string()>;
    // The check of a template that reads one file of Values.
    template <class Values>
    static Check Loads(std::string path) {
        return [path] { return Resources::Load<Values>(path) ? "" : Resources::DisplayName(path) + ": is missing"; };
    }

    // A second registration under the same name replaces the first.
    void Register(std::string name, Factory factory, Check check = {});
    // Runs every template's check, in name order, up to the first that fails: its fault, or empty.
    std::string CheckAll() const;
    // Registers a template whose factory builds from the authored Values in `path`; a file that
    // cannot be read logs `error` and builds nothing. build(scene, parent, values) answers the root.
    template <class Values, class Build>
    void RegisterWithValues(std::string name, std::string path, std::string error, Build build);
    bool Has(std::string_view name) const;
    void Clear() { factories_.clear(); }
    // Builds a fresh copy; null when the name is unknown (the caller logs what it needs).
    // Creation hooks of the new components run once the factory has returned, so a factory can
    // set authored values before Awake sees them.
    Node* Instantiate(Scene& scene, std::string_view name, Node* parent = nullptr) const;

private:
    struct Entry {
        Factory factory;
        Check check;
    };
    std::map<std::string, Entry, std::less<>> factories_;
};

template <class Values, class Build>
void TemplateLibrary::RegisterWithValues(std::string name, std::string path, std::string error, Build build) {
    Register(
        std::move(name),
        [path, error, build](Scene& scene, Node* parent) -> Node* {
            const Values* values = Resources::Load<Values>(path);
            if (!values) {
                Log::Error(error);
                return nullptr;
            }
            return build(scene, parent, *values);
        },
        Loads<Values>(path));
}

}  // namespace engine
