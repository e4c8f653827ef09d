#pragma once
// Keeps copies of one template for reuse: copies are made ahead of time, handed out, and taken
// back instead of being destroyed. T is a PooledObject on the template's root node. The pool is a
// plain object owned by whoever made it; it refers to its copies by weak handles, so a copy that
// somebody else destroyed simply drops out of the pool.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/pool/PooledObject.h"
#include "framework/routines/EditorActions.h"

namespace framework {

template <typename T>
class ObjectPool {
    static_assert(std::is_base_of_v<PooledObject, T>, "pooled objects derive from PooledObject");

public:
    using Ref = engine::Handle<T>;

    // The template's name in the scene's template library.
    std::string prefab;
    // Parent of idle copies and of new ones; null keeps them at the scene root.
    engine::Handle<engine::Node> pivot;
    std::vector<Ref> unusedObjects;  // oldest first
    std::vector<Ref> usedObjects;
    // Handed-out copies leave the pivot for the scene root.
    bool changePivot = false;
    int startCount = 0;

    ObjectPool(std::string prefab_, int startCount_, engine::Node* pivot_, bool changePivot_ = false)
        : prefab(std::move(prefab_)),
          pivot(pivot_),
          changePivot(changePivot_),
          startCount(startCount_),
          scene_(pivot_ ? pivot_->scene() : engine::Scene::Current()) {
        for (int i = 0; i < startCount; ++i)
            if (T* obj = CreateObj()) unusedObjects.emplace_back(obj);
    }

    // A new idle copy under the pivot; null (with an error line) when the template is unknown or
    // carries no T.
    T* CreateObj() {
        engine::Node* copy = scene_ ? scene_->Instantiate(prefab, pivot.Get()) : nullptr;
        T* obj = copy ? copy->GetComponent<T>() : nullptr;
        if (!obj) {
            if (copy) scene_->DestroyNow(copy);
            engine::Log::Error("Could not find pool template " + prefab);
            return nullptr;
        }
        obj->OnReturnedPoolObj();
        return obj;
    }

    // The oldest idle copy, or a new one when none is idle; the pool grows without limit.
    T* GetObject() {
        T* obj = nullptr;
        while (!obj && !unusedObjects.empty()) {
            obj = unusedObjects.front().Get();
            unusedObjects.erase(unusedObjects.begin());
        }
        if (!obj) obj = CreateObj();
        if (!obj) return nullptr;
        usedObjects.emplace_back(obj);
        if (changePivot) obj->node()->SetParent(nullptr);
        obj->OnInitPoolObj();
        return obj;
    }

    void ReturnObject(T* obj) {
        if (!obj || obj->IsDestroyed()) return;
        if (!Contains(usedObjects, obj)) {
            if (Contains(unusedObjects, obj)) {
                engine::Log::Error("Returned object already in unused?");
                return;
            }
            // A foreign object joins the pool as if it had been handed out.
            engine::Log::Error("Returned object does not belong to this pool?");
            usedObjects.emplace_back(obj);
        }
        obj->node()->SetParent(pivot.Get());
        obj->OnReturnedPoolObj();
        Remove(usedObjects, obj);
        unusedObjects.emplace_back(obj);
    }

    // Last handed out first.
    void ForceReturnAllObjects() {
        DropGone(usedObjects);
        const std::vector<Ref> used = usedObjects;
        for (auto it = used.rbegin(); it != used.rend(); ++it) ReturnObject(it->Get());
    }

    // Destroys every handed-out copy (at the end of the frame), last handed out first.
    void ForceDeleteAllUsed() {
        for (auto it = usedObjects.rbegin(); it != usedObjects.rend(); ++it)
            if (T* obj = it->Get()) EditorActions::DestroyImmidiate(obj->node());
        usedObjects.clear();
    }

    // Shrinks the idle copies back towards startCount, destroying the most recently returned
    // first; handed-out copies are never destroyed here.
    void ResetToStartCount() {
        DropGone(usedObjects);
        DropGone(unusedObjects);
        const int total = static_cast<int>(usedObjects.size() + unusedObjects.size());
        if (total <= startCount) return;
        engine::Log::Info("Too many " + prefab + " " + std::to_string(total) + " / " +
                          std::to_string(startCount));
        const int n = std::min(total - startCount, static_cast<int>(unusedObjects.size()));
        if (n <= 0) return;
        engine::Log::Info("Delete " + prefab + ": " + std::to_string(n));
        for (int i = 0; i < n; ++i) {
            EditorActions::DestroyImmidiate(unusedObjects.back()->node());
            unusedObjects.pop_back();
        }
    }

private:
    static bool Contains(const std::vector<Ref>& list, const T* obj) {
        return std::find(list.begin(), list.end(), obj) != list.end();
    }
    static void Remove(std::vector<Ref>& list, const T* obj) {
        auto it = std::find(list.begin(), list.end(), obj);
        if (it != list.end()) list.erase(it);
    }
    static void DropGone(std::vector<Ref>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const Ref& r) { return !r; }), list.end());
    }

    engine::Scene* scene_;
};

}  // namespace framework
