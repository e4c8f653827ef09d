#pragma once
// The talent card panel: one slot per catalogue card (owned cards face up, sorted by rarity, the
// highest first, then id; the rest face down), the count of unlocked cards, the wallet and the
// draw button with its price. A draw is paid and counted at once and then staged on the overlay: the drawn
// card flies in, turns, shows its values (a tap skips them), and is either inserted into its
// sorted slot, pushing the last face-down card out, or merged with the owned copy, which gains a
// level. Tapping an owned card opens its stat popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"
#include "game/meta/TalentCardIds.h"
#include "game/screens/wallet/Wallet.h"

namespace engine {
class Button;
class Label;
class Node;
class RectTransform;
class Scene;
class ScrollRect;
}  // namespace engine

namespace game {

class TalentCardElement;
class TalentCardsOverlay;

class TalentCardsUI : public framework::UI_Panel {
public:
    static constexpr int kColumns = 3;
    static constexpr engine::Vec2 kSlotSpacing{222, 292};
    static constexpr float kValueSeconds = 2;

    engine::Handle<TalentCardsOverlay> talentCardsOverlay;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> elementAreaTemplate;
    std::vector<engine::Handle<engine::RectTransform>> elementAreas;
    std::vector<engine::Handle<TalentCardElement>> elements;
    engine::Handle<engine::Button> pullCardButton;
    engine::Handle<engine::Label> pullCardButtontext;
    engine::Handle<engine::Label> cardsUnlockedText;
    Wallet wallet;
    int totalSkillsCount = 0;
    engine::RoutineHandle showingStatsRoutine;
    std::function<void()> showingStatsCallback;

    // Fills the panel's node (a screen builder).
    static void Build(engine::Scene& scene, engine::Node* element);

    void Setup();
    // The draw button. Refused (nothing paid, nothing counted) when the price cannot be paid,
    // when no card can be drawn, and while another draw is still staged.
    void PullNewCard();
    // Ends the value display at once; false when nothing is showing.
    bool SkipStats();
    void UpdatePullCardButton();
    void SetCardCountText();
    // The draw can be paid and a card can still be drawn (the bottom bar's notification).
    static bool CanUpgrade();

    // --- read-only state for tests and the bot ---
    bool IsStaging() const { return staging_; }
    // The draw button's text, "<color=#FFFFFF><sprite=0> 150</color> DRAW".
    std::string PriceText() const;
    // The cards in their slots, in slot order; a face-down slot answers level -1 and no id.
    std::vector<TalentCard> SlotCards() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The owned cards in slot order; cards the catalogue does not have are left out.
    static std::vector<TalentCard> SortedOwnedCards();
    engine::Node* AnimLayer() const;
    TalentCardElement* NewElement(engine::Node* parent);
    void EnsureAreas(int count);
    void BindTap(TalentCardElement* element);
    void SetFadeAlpha(float a);
    void FadeInAlpha();
    void FadeOutAlpha();
    void ShowStats(TalentCardElement* card, const TalentCard& talentCard, std::function<void()> onComplete);
    void ScrollTo(int idx, std::function<void()> then);
    // Moves a card on the animation layer to a canvas point, scaling it, over `seconds`.
    void Fly(TalentCardElement* card, engine::Vec2 canvasTarget, engine::Vec3 fromScale, engine::Vec3 toScale,
             float seconds, std::function<void()> onArrived);
    void Drawn(engine::Handle<TalentCardElement> card);
    void Insert(engine::Handle<TalentCardElement> card);
    void Merge(engine::Handle<TalentCardElement> card, int ownedIdx);
    void FinishDraw();
    // Leaving the panel mid-draw: the paid card is recorded, the staging dropped, the slots
    // rebuilt on the next opening.
    void AbortDraw();
    engine::RoutineHandle& Track(engine::RoutineHandle routine);

    bool staging_ = false;
    bool recorded_ = false;
    std::string drawnId_;
    std::vector<engine::RoutineHandle> drawRoutines_;
    engine::RoutineHandle fadeRoutine_;
    std::vector<engine::Handle<engine::Node>> inFlight_;
};

}  // namespace game
