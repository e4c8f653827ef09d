#pragma once
// The card gift between waves: three offered cards to tap, one of which joins the hand; after
// every fifth wave a second group of three follows for a bonus pick. A reroll, while the battle
// has rerolls left, deals the offer again.
//
// Layout (canvas units): the banner at the top (with a line that explains a bonus pick), group 1
// ("CardGroup1", three cards of 200 x 290) above the middle, group 2 ("CardGroup2") at group2Offset from it,
// the reroll button at the bottom.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Animator;
class Button;
class Label;
class Scene;
}  // namespace engine

namespace game {

class CardElement;

class NewCardPopup : public framework::UI_Popup {
public:
    static constexpr int kOfferSize = 3;
    // Offers may hold the opponent king's cards once more waves than this are done.
    static constexpr int kOtherKingCardsAfterWave = 3;
    // A bonus pick follows when the completed waves plus one are a multiple of this.
    static constexpr int kBonusPickEvery = 5;
    static constexpr float kGroup2Delay = 0.25f;  // real time
    static constexpr float kSlideTime = 0.25f;    // real time
    static constexpr engine::Vec2 kCardSize{200, 290};
    static constexpr const char* kBannerState = "ShowBanner";
    static constexpr const char* kShowAndFlipState = "ShowAndFlipCardGroup";
    static constexpr const char* kShowState = "ShowCardGroup";
    static constexpr const char* kFlipState = "FlipCardGroup";
    static constexpr const char* kTitle = "Pick a card";
    static constexpr const char* kBonusTitle = "Bonus pick!";
    static constexpr const char* kBonusExplained =
        "Every fifth wave you take two cards: one from the top row, then one from the bottom row";
    static constexpr const char* kBonusNext = "Now take your bonus card";

    engine::Handle<engine::Animator> bannerAnim;
    engine::Handle<engine::Label> title;
    // Says what the second row is while it shows.
    engine::Handle<engine::Label> bonusText;
    engine::Handle<engine::Animator> cardGroup1Anim;
    engine::Handle<engine::Animator> cardGroup2Anim;
    std::vector<engine::Handle<CardElement>> group1Elements;
    std::vector<engine::Handle<CardElement>> group2Elements;
    engine::Vec3 group2Offset{0, -340, 0};
    engine::Handle<engine::Button> rerollBtn;
    bool pickedBonusCard = false;

    void Setup();
    void TappedCard(CardElement* card);
    void Reroll();

    // What the player sees: the offered cards, the bonus group's cards (while it shows) and the
    // reroll button (while rerolls are left).
    const std::vector<engine::Handle<CardElement>>& OfferedCards() const { return group1Elements; }
    const std::vector<engine::Handle<CardElement>>& BonusCards() const { return group2Elements; }
    bool Group1Shown() const;
    bool Group2Shown() const;
    engine::Button* RerollButton() const { return rerollBtn.Get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Build(engine::Scene& scene, engine::Node* element);

private:
    static int WaveIdx(engine::Scene* scene);
    void Offer(const std::vector<engine::Handle<CardElement>>& group);
    void ShowGroup2();

    engine::Vec2 group1Position_;
    engine::RoutineHandle group2_;
    engine::RoutineHandle slide_;
};

}  // namespace game
