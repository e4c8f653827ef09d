#pragma once
// One talent card as the screens draw it: a box in its rarity's colour with the card's name, a
// star per level and the values at its level, a back side for a card not owned (or not turned
// yet), a glow and a drop shadow. The UI does not rotate, so turning about the vertical axis is
// drawn as the card's width following the cosine of the angle.
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/meta/TalentCardIds.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class TalentCardElement : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{190, 260};

    // The card fronts by rarity (painted frames, art::CardFrame).
    static constexpr const char* commonCard = "TalentCards/CommonCard";
    static constexpr const char* superCard = "TalentCards/RareCard";
    static constexpr const char* epicCard = "TalentCards/EpicCard";

    engine::Handle<engine::Image> dropShadow;
    engine::Handle<engine::Image> glow;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Image> icon;  // the talent's picture; hidden where none was made
    engine::Handle<engine::Label> starTemplate;
    std::vector<engine::Handle<engine::Label>> stars;
    engine::Handle<engine::Label> title;
    engine::Handle<engine::Label> valuesText;
    engine::Handle<engine::Node> newTag;
    engine::Handle<engine::Node> backSide;
    engine::Handle<engine::Button> btn;
    TalentCard talentCard;
    bool isFlipped = false;
    float glowAlpha = 0.8f;

    // A card node under `parent`, centred on it, face down.
    static TalentCardElement* Build(engine::Scene& scene, engine::Node* parent);

    void Setup(const TalentCard& card);
    void SetCardShowing();
    void SetCardFlipped();
    // Turns the card face up over 0.25 s of real time, then calls onComplete.
    void FlipCard(std::function<void()> onComplete);
    void ShowGlow(bool force);
    void HideGlow(bool force);
    void ShowDropShadow(bool force);
    void HideDropShadow(bool force);
    void SetBGSprite(TalentCardRarity rarity);
    void SetStars();

    // The card's size factor; the drawn width also follows the turn.
    void SetCardScale(engine::Vec3 scale);
    engine::Vec3 CardScale() const { return scale_; }
    // Degrees about the vertical axis: 0 face up, 180 face down.
    void SetTurn(float degrees);
    float Turn() const { return turn_; }

    engine::RectTransform* Rect() const;
    // Stops the card's own fades and turn (before it is destroyed or set up anew).
    void StopAnimations();
    void OnDestroy() override;

private:
    void ApplyScale();
    void FadeTo(engine::Handle<engine::Image> image, engine::RoutineHandle& routine, float to, float seconds,
                bool force);

    engine::Vec3 scale_{1, 1, 1};
    float turn_ = 0;
    engine::RoutineHandle flipRoutine_, glowRoutine_, shadowRoutine_;
};

}  // namespace game
