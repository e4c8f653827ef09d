#include "game/cards/CardElement.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/CardAsset.h"
#include "game/opponent/EnemyCells.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

constexpr float kBorder = 6;

// The kind a tile card's template shows; null for a king template, which keeps the text it has.
const char* TileCardKind(const CardData& card) {
    switch (TileTypeOfCard(card).value_or(TileType::Empty)) {
        case TileType::Buff:
        case TileType::Attack:
            return CardElement::kBuildingText;
        case TileType::Unit:
            return CardElement::kUnitText;
        case TileType::Empty:
            return CardElement::kEffectText;
        case TileType::King:
            return nullptr;
    }
    return nullptr;
}

// The first letter of the last word ("The Warden": "W"); nothing for a name that starts otherwise.
std::string Initial(const std::string& name) {
    const size_t space = name.rfind(' ');
    const size_t at = space == std::string::npos || space + 1 >= name.size() ? 0 : space + 1;
    const unsigned char c = at < name.size() ? static_cast<unsigned char>(name[at]) : 0;
    return c >= 0x21 && c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string();
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->text = text;
}

}  // namespace

void CardElement::Setup(const CardData& card) {
    cardData_ = card;
    const CardAsset* asset = card.cardId.value();
    if (!asset) {
        engine::Log::Error("CardElement: no card named " + card.cardId.name);
        SetText(cardNameText, card.cardId.name);
        SetText(cardDescriptionText, "");
        SetText(cardTypeText, "");
    } else {
        SetText(cardNameText, asset->displayName);
        SetText(cardIconText, Initial(asset->displayName));
        if (engine::Image* border = cardBorder.Get()) border->color = asset->cardColor;
        if (engine::Label* type = cardTypeText.Get()) type->color = asset->cardColor;
        if (engine::Image* icon = cardIcon.Get())
            icon->color = engine::Color::Lerp(asset->cardColor, {0, 0, 0, 1}, 0.35f);
        if (asset->cardType == CardType::Spell) {
            SetText(cardTypeText, kSpellText);
        } else if (const char* kind = TileCardKind(card)) {
            SetText(cardTypeText, kind);
        }
        SetText(cardDescriptionText, asset->description);
    }
    SetText(cardLevelText, "Lv " + std::to_string(card.cardLevel + 1));
    node()->SetActive(true);
}

engine::Vec2 CardElement::ScreenCenter() const {
    const auto* rect = node()->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) return {};
    // Layout groups place their children when the canvas lays out.
    canvas->UpdateLayout();
    const engine::Rect r = rect->CanvasRect();
    return canvas->CanvasToScreenPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

engine::Vec2 PivotOnCanvas(const engine::RectTransform& rect) {
    const engine::Rect r = rect.CanvasRect();
    return {r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
}

void PlaceAtCanvasPoint(engine::RectTransform& rect, engine::Vec2 canvasPoint) {
    const engine::Vec2 delta = canvasPoint - PivotOnCanvas(rect);
    const engine::RectTransform* parent = rect.ParentRect();
    const engine::Vec2 scale = parent ? parent->CanvasScale() : engine::Vec2{1, 1};
    rect.anchoredPosition += {scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
}

void MoveKeepingCanvasPlace(engine::RectTransform& rect, engine::Node* parent, engine::Vec2 anchor,
                            int siblingIndex) {
    const engine::Vec2 at = PivotOnCanvas(rect);
    engine::Node* n = rect.node();
    n->SetParent(parent, false);
    if (siblingIndex >= 0)
        n->SetSiblingIndex(siblingIndex);
    else
        n->SetAsLastSibling();
    rect.anchorMin = rect.anchorMax = anchor;
    PlaceAtCanvasPoint(rect, at);
}

CardElement* BuildCardElement(engine::Scene& scene, engine::Node* parent, const std::string& name,
                              engine::Vec2 size) {
    using ui::UiColors;
    engine::Image* border = ui::Box(scene, parent, name, {0.5f, 0.5f}, {0, 0}, size, engine::Color::White());
    engine::Node* n = border->node();
    const engine::Vec2 inner{size.x - 2 * kBorder, size.y - 2 * kBorder};
    engine::Image* back = ui::Box(scene, n, "Back", {0.5f, 0.5f}, {0, 0}, inner, UiColors::Panel);
    const float h = size.y;
    // Top to bottom: name, level, icon, kind, description.
    engine::Label* title =
        ui::Text(scene, n, "Name", {0.5f, 1}, {0, -kBorder - 4}, {inner.x - 8, h * 0.15f}, "", h * 0.08f);
    engine::Label* level = ui::Text(scene, n, "Level", {0.5f, 1}, {0, -kBorder - h * 0.17f},
                                    {inner.x - 8, h * 0.1f}, "", h * 0.06f);
    engine::Image* icon =
        ui::Box(scene, n, "Icon", {0.5f, 1}, {0, -h * 0.3f}, {inner.x - 16, h * 0.18f}, UiColors::PanelLight);
    engine::Label* glyph = ui::Text(scene, icon->node(), "Glyph", {0.5f, 0.5f}, {0, 0},
                                    {inner.x - 16, h * 0.18f}, "", h * 0.14f);
    engine::Label* type =
        ui::Text(scene, n, "Type", {0.5f, 1}, {0, -h * 0.5f}, {inner.x - 8, h * 0.1f}, "", h * 0.065f);
    engine::Label* description = ui::Text(scene, n, "Description", {0.5f, 0}, {0, kBorder + 4},
                                          {inner.x - 10, h * 0.34f}, "", h * 0.05f);
    description->wrap = true;
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(back), static_cast<engine::Graphic*>(icon)})
        g->raycastTarget = false;

    auto* card = n->AddComponent<CardElement>();
    card->cardBorder = border;
    card->cardBack = back;
    card->cardIcon = icon;
    card->cardNameText = title;
    card->cardTypeText = type;
    card->cardLevelText = level;
    card->cardIconText = glyph;
    card->cardDescriptionText = description;
    return card;
}

}  // namespace game
