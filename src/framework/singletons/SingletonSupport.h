#pragma once
// What the scene-object singleton kinds share: their fixed log texts, the creation-step
// registration and the clean-up of duplicates an accessor finds. Every kind keeps its instance
// as a weak handle, so a destroyed instance (or one whose scene is gone) counts as absent and
// the next accessor call resolves again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace framework {

struct SingletonText {
    static constexpr std::string_view kMoreThanOne = "More than 1 singleton exists: ";
    static constexpr std::string_view kNoAsset = "Could not find singleton asset ";
    static constexpr std::string_view kNoPrefab = "Could not find singleton prefab ";
    static constexpr std::string_view kNoSceneSingleton = "Could not find singleton of type: ";
    static constexpr std::string_view kCreate = "SingletonCreate: Create ";
    static constexpr std::string_view kFound = "SingletonScene: Found ";
    static constexpr std::string_view kFoundSuffix = " in the scene";
    static constexpr std::string_view kLoadAsset = "SingletonAsset: Load ";
    static constexpr std::string_view kLoadPrefab = "SingletonLoad: Load ";
    static constexpr std::string_view kPrefabFolder = "Singletons/";
};

// Names of a service class T as the log lines print them: the full name with '.' between the
// namespace pieces ("game.Grid"), and the last piece alone ("Grid"), which also names its
// resources.
template <typename T>
struct SingletonNames {
    static std::string FullTypeName() { return std::string(engine::TypeNameOf<T>()); }
    static std::string ClassnameWithoutNamespace() {
        return std::string(engine::WithoutNamespace(engine::TypeNameOf<T>()));
    }
};

namespace singleton_detail {

inline std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}

// Destroys the node of a duplicate, or only the duplicate itself when it shares its node with
// the instance kept (destroying that node would take the instance with it).
inline void DestroyDuplicate(engine::Component* duplicate, const engine::Component* kept) {
    engine::Node* node = duplicate->node();
    if (!node) return;
    if (kept && kept->node() == node)
        node->scene()->Destroy(duplicate);
    else
        node->scene()->Destroy(node);
}

// The creation step shared by the scene-object kinds: a newcomer while another instance is
// present logs the error and destroys its own node; otherwise it becomes the instance.
// Returns whether `self` is the instance now.
template <typename T>
bool Register(engine::Handle<T>& instance, T* self, bool surviveLoads) {
    T* current = instance.Get();
    if (current && current != self) {
        engine::Log::Error(Join(SingletonText::kMoreThanOne, SingletonNames<T>::FullTypeName()));
        DestroyDuplicate(self, current);
        return false;
    }
    instance = self;
    if (surviveLoads && self->node()) self->node()->DontDestroyOnLoad();
    return true;
}

// An accessor that found several components keeps the first (scene order) and destroys the
// others' nodes, with one error line.
template <typename T>
T* TakeFirst(const std::vector<T*>& found, const std::string& typeName) {
    if (found.empty()) return nullptr;
    if (found.size() > 1) {
        for (size_t i = 1; i < found.size(); ++i) DestroyDuplicate(found[i], found[0]);
        engine::Log::Error(Join(SingletonText::kMoreThanOne, typeName));
    }
    return found[0];
}

}  // namespace singleton_detail

// What the scene-object kinds share: the instance, its statics and the creation step (Awake).
// Overrides of Awake call the base Awake first.
template <typename T, typename Base, bool SurviveLoads>
class SceneSingleton : public Base {
public:
    static constexpr std::string_view errorMessage = SingletonText::kMoreThanOne;

    static bool Verbose() { return engine::Log::Verbose(); }
    static std::string classnameWithoutNamespace() { return SingletonNames<T>::ClassnameWithoutNamespace(); }

    void Awake() override { singleton_detail::Register(instance, static_cast<T*>(this), SurviveLoads); }

protected:
    // The scene to resolve in when no instance is present; null when there is nothing to do.
    static engine::Scene* SceneToSearch() { return instance ? nullptr : engine::Scene::Current(); }

    static inline engine::Handle<T> instance;
};

}  // namespace framework
