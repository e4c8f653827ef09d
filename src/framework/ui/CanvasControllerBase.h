#pragma once
// Opens and closes the screens of the game's canvas by an enumeration value per family (the
// member's name is the element node's name, compared ignoring case), finds their components by
// type, counts the element animations in progress behind a full-screen touch blocker, and owns a
// full-screen fade image. CanvasControllerCore holds everything that does not depend on the
// enumerations, so the elements reach it without knowing the game's controller.
//
//   enum class Panels { Main, Ingame };  ...
//   class CanvasController
//       : public framework::CanvasControllerBase<CanvasController, Panels, Popups, Overlays> {
//   public:
//       static std::string_view Name(Panels);  // and for Popups, Overlays
//   };
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "framework/singletons/SingletonCreate.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace framework {

class CanvasControllerCore {
public:
    using Callback = std::function<void()>;
    static constexpr float kFadeSeconds = 0.5f;

    std::vector<engine::Handle<engine::Node>> panels;
    std::vector<engine::Handle<engine::Node>> popups;
    std::vector<engine::Handle<engine::Node>> overlays;
    engine::Handle<engine::Node> interactionBlocker;
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Image> fadeToBlackImage;

    virtual ~CanvasControllerCore();

    // The controller that became the instance; null before one does and after it is gone.
    static CanvasControllerCore* Current() { return current_; }

    static int AnimationCount() { return animationCount_; }
    // Below 0 is an error and stored as 0; the blocker is shown exactly while the count is not 0.
    static void SetAnimationCount(int count);
    static void AddAnimation(int delta) { SetAnimationCount(animationCount_ + delta); }

    void OpenPanelNamed(std::string_view name);
    void OpenPopupNamed(std::string_view name);
    void OpenOverlayNamed(std::string_view name);
    void ClosePanelNamed(std::string_view name, Callback onCloseComplete);
    void ClosePopupNamed(std::string_view name, Callback onCloseComplete);
    void CloseOverlayNamed(std::string_view name, Callback onCloseComplete);

    // Deactivate every open element of the family at once: no closing animation, no callbacks.
    void CloseAllPanels();
    void CloseAllPopups();
    void CloseAllOverlays();

    // On real time, so they run while the game is paused.
    void FadeOut(Callback onFadedOut);
    void FadeIn(Callback onFadedIn);
    void FadeInOut(Callback onFadedOut, Callback onComplete);
    void ShowFullFade();
    void HideFade();

    // The first component R on the family's nodes in array order, open or not; null if none.
    template <typename R>
    static R* FindOn(const std::vector<engine::Handle<engine::Node>>& family) {
        for (const auto& h : family)
            if (engine::Node* n = h.Get())
                if (R* r = n->GetComponent<R>()) return r;
        return nullptr;
    }

    // Back to no controller and a count of 0 (between tests).
    static void ResetStatics();

protected:
    // The creation step once this controller became the instance.
    void BecomeCurrent();
    void Forget();

private:
    static engine::Node* Find(const std::vector<engine::Handle<engine::Node>>& family, std::string_view name);
    static void DeactivateAll(const std::vector<engine::Handle<engine::Node>>& family);
    void SetFadeAlpha(float alpha);

    static inline CanvasControllerCore* current_ = nullptr;
    static inline int animationCount_ = 0;
};

template <typename T, typename Y, typename U, typename W>
class CanvasControllerBase : public SingletonCreate<T>, public CanvasControllerCore {
    using Singleton = SingletonCreate<T>;

public:
    static void Open(Y panel) {
        if (T* c = Singleton::Instance()) c->OpenPanelNamed(T::Name(panel));
    }
    static void Open(U popup) {
        if (T* c = Singleton::Instance()) c->OpenPopupNamed(T::Name(popup));
    }
    static void Open(W overlay) {
        if (T* c = Singleton::Instance()) c->OpenOverlayNamed(T::Name(overlay));
    }
    static void ClosePanel(Y panel, Callback onCloseComplete = nullptr) {
        if (T* c = Singleton::Instance()) c->ClosePanelNamed(T::Name(panel), std::move(onCloseComplete));
    }
    static void ClosePopup(U popup, Callback onCloseComplete = nullptr) {
        if (T* c = Singleton::Instance()) c->ClosePopupNamed(T::Name(popup), std::move(onCloseComplete));
    }
    static void CloseOverlay(W overlay, Callback onCloseComplete = nullptr) {
        if (T* c = Singleton::Instance()) c->CloseOverlayNamed(T::Name(overlay), std::move(onCloseComplete));
    }
    template <typename R>
    static R* GetPanel() {
        T* c = Singleton::Instance();
        return c ? FindOn<R>(c->panels) : nullptr;
    }
    template <typename R>
    static R* GetPopup() {
        T* c = Singleton::Instance();
        return c ? FindOn<R>(c->popups) : nullptr;
    }
    template <typename R>
    static R* GetOverlay() {
        T* c = Singleton::Instance();
        return c ? FindOn<R>(c->overlays) : nullptr;
    }

    void Awake() override {
        Singleton::Awake();
        if (Singleton::instance.Get() != static_cast<T*>(this)) return;
        BecomeCurrent();
    }
    void OnDestroy() override {
        Forget();
        Singleton::OnDestroy();
    }
};

}  // namespace framework
