#pragma once
// Named factories that build a node tree with its components ("Tiles/Archers", "Boat", ...).
// A factory creates its root under the given parent and wires the components; authored values
// come from data/.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Node;
class Scene;

class TemplateLibrary {
public:
    using Factory = std::function<Node*(Scene&, Node* parent)>;

    // A second registration under the same name replaces the first.
    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    void Clear() { factories_.clear(); }
    // Builds a fresh copy; null when the name is unknown (the caller logs what it needs).
    // Creation hooks of the new components run once the factory has returned, so a factory can
    // set authored values before Awake sees them.
    Node* Instantiate(Scene& scene, std::string_view name, Node* parent = nullptr) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
