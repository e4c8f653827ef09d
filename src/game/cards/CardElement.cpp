#include "game/cards/CardElement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/CardFrames.h"
#include "game/art/Pictures.h"
#include "game/content/CardAsset.h"
#include "game/content/CardAssets.h"
#include "game/opponent/EnemyCells.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

constexpr float kBorder = 6;
constexpr float kPad = 4;       // between the border and the texts, and between two texts
constexpr float kMinIcon = 24;  // a smaller icon is left out
// Text sizes as fractions of the card's height: an offered card's texts are larger than a hand
// card's, and none goes below the least size.
constexpr float kNameSize = 0.08f, kLevelSize = 0.06f, kTypeSize = 0.065f, kDescriptionSize = 0.05f;
constexpr float kIconFraction = 0.18f, kGlyphFraction = 0.8f;
// A picture takes up to this share of the card's height, and as much of the room as it can.
constexpr float kPictureFraction = 0.5f;

// The kind a tile card's template shows.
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
            return CardElement::kKingText;
    }
    return CardElement::kEffectText;
}

// The first letter of the last word ("The Warden": "W"); nothing for a name that starts otherwise.
std::string Initial(const std::string& name) {
    const size_t space = name.rfind(' ');
    const size_t at = space == std::string::npos || space + 1 >= name.size() ? 0 : space + 1;
    const unsigned char c = at < name.size() ? static_cast<unsigned char>(name[at]) : 0;
    return c >= 0x21 && c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string();
}

// Puts a label across the card at `y` from its top (top-anchored) or bottom, as high as its
// wrapped text at its size; answers that height.
float Stack(engine::Label* label, float y, bool fromTop, float width, float fontSize) {
    if (!label) return 0;
    label->fontSize = fontSize;
    label->wrap = true;
    const float height =
        label->text.empty()
            ? 0
            : engine::MeasureText(label->text, label->Style(1, width), *engine::Font::Default()).y;
    auto* r = label->node()->GetComponent<engine::RectTransform>();
    const engine::Vec2 anchor{0.5f, fromTop ? 1.0f : 0.0f};
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = {0, fromTop ? -y : y};
    r->sizeDelta = {width, height};
    return height;
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->text = text;
}

// The border sprite of the card's type; a spell's and an effect's is the spell border.
std::string BorderName(const CardAsset& asset, const CardData& card) {
    const CardAssets* assets = CardAssets::Instance();
    if (!assets) return {};
    if (asset.cardType == CardType::Spell) return assets->spellBorder;
    return assets->GetCardBorderFromTileType(TileTypeOfCard(card).value_or(TileType::Empty));
}

// A sprite when the name has one, else the plain colour the image had.
void SetSprite(engine::Image* image, engine::Sprite sprite) {
    if (!image) return;
    if (sprite.Valid())
        image->sprite = std::move(sprite);
    else
        image->sprite.reset();
}

}  // namespace

void CardElement::Setup(const CardData& card) {
    cardData_ = card;
    const CardAsset* asset = card.cardId.value();
    if (!asset) {
        engine::Log::Error("CardElement: no card named " + card.cardId.name);
        hasPicture_ = false;
        SetText(cardNameText, card.cardId.name);
        SetText(cardDescriptionText, "");
        SetText(cardTypeText, "");
    } else {
        SetText(cardNameText, asset->displayName);
        const engine::Sprite picture = art::Pictures::Find(asset->icon);
        hasPicture_ = picture.Valid();
        // Without a picture (headless runs make none) the name's initial stands in for it.
        SetText(cardIconText, hasPicture_ ? "" : Initial(asset->displayName));
        if (engine::Image* border = cardBorder.Get()) {
            border->color = asset->cardColor;
            SetSprite(border, art::CardFrame(BorderName(*asset, card)));
        }
        if (engine::Image* back = cardBack.Get()) {
            const engine::Sprite face = art::CardFrame(asset->cardBack);
            back->color = face.Valid() ? engine::Color::White() : ui::UiColors::Panel;
            SetSprite(back, face);
        }
        if (engine::Label* type = cardTypeText.Get()) type->color = asset->cardColor;
        if (engine::Image* icon = cardIcon.Get()) {
            icon->color = hasPicture_ ? engine::Color::White()
                                      : engine::Color::Lerp(asset->cardColor, {0, 0, 0, 1}, 0.35f);
            SetSprite(icon, picture);
        }
        SetText(cardTypeText, asset->cardType == CardType::Spell ? kSpellText : TileCardKind(card));
        SetText(cardDescriptionText, asset->description);
    }
    SetText(cardLevelText, "Lv " + std::to_string(card.cardLevel + 1));
    Layout();
    node()->SetActive(true);
}

void CardElement::SetWidth(float width) {
    auto* rect = node()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    width = std::min(width, fullWidth_);
    if (rect->sizeDelta.x == width) return;
    rect->sizeDelta.x = width;
    Layout();
}

void CardElement::Layout() {
    auto* rect = node()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float w = rect->sizeDelta.x, h = rect->sizeDelta.y;
    const float textWidth = std::max(0.0f, w - 2 * (kBorder + kPad));
    const auto size = [h](float fraction) { return std::max(kMinTextSize, h * fraction); };
    if (engine::Image* back = cardBack.Get())
        back->node()->GetComponent<engine::RectTransform>()->sizeDelta = {w - 2 * kBorder, h - 2 * kBorder};

    // Name and level from the top, description and kind from the bottom, the icon between.
    float top = kBorder + kPad;
    top += Stack(cardNameText.Get(), top, true, textWidth, size(kNameSize)) + kPad;
    top += Stack(cardLevelText.Get(), top, true, textWidth, size(kLevelSize)) + kPad;
    float bottom = kBorder + kPad;
    bottom += Stack(cardDescriptionText.Get(), bottom, false, textWidth, size(kDescriptionSize)) + kPad;
    bottom += Stack(cardTypeText.Get(), bottom, false, textWidth, size(kTypeSize)) + kPad;

    engine::Image* icon = cardIcon.Get();
    if (!icon) return;
    const float room = h - top - bottom;
    const float across = std::max(0.0f, w - 2 * (kBorder + 2 * kPad));
    // A picture stays square; the coloured box of the initial spans the card.
    const float iconHeight = hasPicture_ ? std::min({room, h * kPictureFraction, across + 2 * kPad})
                                         : std::min(room, h * kIconFraction);
    icon->node()->SetActive(iconHeight >= kMinIcon);
    auto* r = icon->node()->GetComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
    r->anchoredPosition = {0, -(top + (room - iconHeight) / 2)};
    r->sizeDelta = {hasPicture_ ? iconHeight : across, iconHeight};
    if (engine::Label* glyph = cardIconText.Get()) {
        glyph->fontSize = std::max(kMinTextSize, iconHeight * kGlyphFraction);
        glyph->node()->GetComponent<engine::RectTransform>()->sizeDelta = r->sizeDelta;
    }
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
    // Placed by Layout.
    engine::Image* back = ui::Box(scene, n, "Back", {0.5f, 0.5f}, {0, 0}, size, UiColors::Panel);
    engine::Label* title = ui::Text(scene, n, "Name", {0.5f, 1}, {0, 0}, size, "");
    engine::Label* level = ui::Text(scene, n, "Level", {0.5f, 1}, {0, 0}, size, "");
    engine::Image* icon = ui::Box(scene, n, "Icon", {0.5f, 1}, {0, 0}, size, UiColors::PanelLight);
    engine::Label* glyph = ui::Text(scene, icon->node(), "Glyph", {0.5f, 0.5f}, {0, 0}, size, "");
    engine::Label* type = ui::Text(scene, n, "Type", {0.5f, 0}, {0, 0}, size, "");
    engine::Label* description = ui::Text(scene, n, "Description", {0.5f, 0}, {0, 0}, size, "");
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
    card->fullWidth_ = size.x;
    card->Layout();
    return card;
}

}  // namespace game
