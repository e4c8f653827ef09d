/*
 * Runs one cell of the board, from filling it to passing looks on to its tile. Init gives an empty
 * cell its king or placeholder and links the neighbours by position; later a placeholder calls
 * ReplaceBoardTile to swap itself for a card's tile. Both ways of building go through AdoptTile,
 * which sets boardTile, the handle that card, colour and look calls read afresh. Highlights and
 * resets animate the same hexagon through scaleTween_, with the curve taken from the Grid, so
 * without a Grid the highlight does not grow.
 */
#include "game/board/GridElement.h"

#include <memory>

#include "engine/math/Vec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/services/Haptics.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardKing.h"
#include "game/board/BoardRoutines.h"
#include "game/board/BoardTile.h"
#include "game/board/EmptyTile.h"
#include "game/board/Grid.h"
#include "game/board/GridNeighbours.h"
#include "game/content/CardAsset.h"
#include "game/content/ContentNames.h"
#include "game/content/KingAssets.h"
#include "game/save/PlayerData.h"

namespace game {

namespace {

// Decided by the template the card builds, not by the card's name; an unknown template counts as
// no king.
bool PlacesKing(const CardAsset& card) {
    const TemplateName* t = FindTemplate(card.boardTile);
    return t && t->tileType == TileType::King;
}

}  // namespace

void GridElement::Awake() {
    engine::Node* self = node();
    // Handles that are already set are kept; only missing ones are looked up among the children.
    if (!spriteRenderer) spriteRenderer = self->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!meshRenderer) meshRenderer = self->GetComponentInChildren<engine::MeshRenderer>(true);
    if (engine::MeshRenderer* mesh = meshRenderer.Get()) mesh->SetEnabled(false);
}

// Returns null and leaves boardTile untouched when there is no node or no BoardTile in it. The
// name must be the card's, because BuffTile::AddCard compares the two to decide whether to refresh
// the model.
BoardTile* GridElement::AdoptTile(engine::Node* tileNode, const std::string& name) {
    if (!tileNode) return nullptr;
    BoardTile* tile = tileNode->GetComponentInChildren<BoardTile>(true);
    if (!tile) return nullptr;
    tile->SetOwner(true);
    tileNode->SetName(name);
    boardTile = tile;
    return tile;
}

void GridElement::Init(int /*i*/) {
    engine::Scene* s = scene();
    // A cell that already holds a tile keeps it, so a repeated Init only rebuilds the neighbour
    // list.
    if (!boardTile && s) {
        if (isKingTile) {
            // The king starts at level 0 with no placement effects: its card is recorded, not added.
            const KingAssets* kings = KingAssets::Instance();
            const KingAsset* selected =
                kings ? kings->GetKingAsset(PlayerData::Cards::selectedKing.value()) : nullptr;
            const CardAsset* kingCard = nullptr;
            if (selected) {
                // The first king card in deck order wins.
                for (const CardId& id : selected->deck) {
                    const CardAsset* a = id.value();
                    if (a && a->cardType == CardType::Tile && PlacesKing(*a)) {
                        kingCard = a;
                        break;
                    }
                }
            }
            // If no king card was found, the cell stays without a tile and CanAddCard refuses
            // every card.
            if (kingCard) {
                if (BoardTile* tile = AdoptTile(s->Instantiate(kingCard->boardTile, node()), kingCard->name))
                    tile->cards.push_back(CardData{CardId{kingCard->name}, 0});
            }
        } else {
            boardTile = EmptyTile::CreateOn(*node());
        }
    }

    // Emptied first, so that a second Init does not list neighbours twice.
    neighbors.clear();
    Grid* grid = Grid::Instance();
    if (!grid) return;
    std::vector<engine::Vec3> positions;
    int self = -1;
    for (size_t i = 0; i < grid->elements.size(); ++i) {
        GridElement* cell = grid->elements[i].Get();
        if (cell == this) self = static_cast<int>(i);
        // A missing cell still takes a slot, because the indices FindNeighbours returns are used
        // on grid->elements. Its huge coordinates keep it far away from the real cells.
        positions.push_back(cell && cell->node() ? cell->node()->Position() : engine::Vec3{1e9f, 1e9f, 1e9f});
    }
    for (int i : FindNeighbours(positions, self)) neighbors.push_back(grid->elements[static_cast<size_t>(i)]);
}

void GridElement::PlayIntroAnim(int idx) {
    engine::Scene* s = scene();
    if (!s) return;
    // Ends an intro still under way, so that two of them never move the same hexagon.
    s->Routines().Stop(introRoutine_);
    struct Start {
        engine::Vec3 position;
        engine::Vec3 scale;
    };
    // Shared by the two lambdas: begin fills it when the delay is over, and step reads it on each
    // update.
    auto start = std::make_shared<Start>();
    // The delay grows with the board index, which makes the cells pop up one after another: cell
    // 10 begins after 0.75 + 10 x 0.035 = 1.1 s.
    introRoutine_ =
        StartTween(*s, this,
                   {.delay = kIntroDelay + kIntroDelayPerCell * static_cast<float>(idx),
                    .duration = kIntroTime,
                    .realTime = true,
                    .begin =
                        [this, idx, start] {
                            if (engine::MeshRenderer* mesh = meshRenderer.Get()) {
                                mesh->SetEnabled(true);
                                start->position = mesh->node()->Position();
                                start->scale = mesh->node()->LocalScale();
                            }
                            // Only cells with an even index make the sound, while the haptic tick
                            // comes for each one.
                            if (idx % 2 == 0) framework::Sounds::Current().PlaySound("Pop_2");
                            framework::Haptics::Current().Play(framework::HapticPreset::LightImpact);
                        },
                    .step =
                        [this, start](float t) {
                            engine::Node* mesh = MeshNode();
                            Grid* grid = Grid::Instance();
                            if (!mesh || !grid) return;
                            // Clamped, so a curve that overshoots cannot push the hexagon further.
                            // At c = 1 it stands 0.6 higher with 6 added to its y scale; at c = 0
                            // it is back at its start.
                            const float c = engine::Clamp01(grid->scaleAnim.Evaluate(t));
                            mesh->SetPosition(start->position + engine::Vec3{0, 0.6f, 0} * c);
                            mesh->SetLocalScale(start->scale + engine::Vec3{0, 6, 0} * c);
                        }});
}

void GridElement::ReplaceBoardTile(const CardData& card) {
    engine::Scene* s = scene();
    const CardAsset* asset = card.cardId.value();
    // Checked before anything is destroyed, so a card without an asset leaves the old tile
    // standing.
    if (!s || !asset) return;
    // The card is still read after this, so it must not be a reference into the old tile.
    if (BoardTile* old = boardTile.Get()) s->DestroyNow(old->node());
    // Cleared here, so the cell is plainly without a tile if building the new one fails.
    boardTile.Reset();
    BoardTile* tile = AdoptTile(s->Instantiate(asset->boardTile, node()), asset->name);
    if (!tile) return;
    tile->AddCard(card);
    // A buff takes hold at once, before any look.
    if (tile->tileType() == TileType::Buff) tile->TriggerBuffs();
}

bool GridElement::CanAddCard(const CardData& card) {
    BoardTile* tile = boardTile.Get();
    return tile && tile->CanAddCard(card);
}

bool GridElement::AddCard(const CardData& card) {
    BoardTile* tile = boardTile.Get();
    return tile && tile->AddCard(card);
}

engine::Node* GridElement::MeshNode() const {
    engine::MeshRenderer* mesh = meshRenderer.Get();
    return mesh ? mesh->node() : nullptr;
}

engine::Color GridElement::MeshColor() const {
    engine::MeshRenderer* mesh = meshRenderer.Get();
    return mesh ? mesh->PropertyBlock().GetColor(kColorProperty, clear) : clear;
}

bool GridElement::MeshShown() const {
    engine::MeshRenderer* mesh = meshRenderer.Get();
    return mesh && mesh->Enabled();
}

void GridElement::SetColor(engine::Color color, bool meshOnly) {
    if (engine::MeshRenderer* mesh = meshRenderer.Get())
        mesh->PropertyBlock().SetColor(kColorProperty, color);
    if (meshOnly) return;
    BoardTile* tile = boardTile.Get();
    engine::Node* model = tile ? tile->tileModel.Get() : nullptr;
    // Looks at the model's own node only; renderers on its children keep their colour.
    if (engine::MeshRenderer* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr)
        renderer->PropertyBlock().SetColor(kColorProperty, color);
}

void GridElement::ShowCanPlaceCardState(const CardData& card) {
    if (!CanAddCard(card)) {
        SetColor(mutedColor);
        return;
    }
    SetColor(clear);
    BoardTile* tile = boardTile.Get();
    const BoardTutorial& tutorial = Grid::tutorial;
    // The level-up pointer needs a unit tile that can take the card, a player who has not yet
    // upgraded a building and no tutorial on screen. An unset isShowing counts as none showing; an
    // unset showLevelUp means no pointer.
    if (tile && tile->tileType() == TileType::Unit &&
        !PlayerData::TutorialLevelUpBuilding::HasUpgradedBuilding.value() &&
        !(tutorial.isShowing && tutorial.isShowing()) && tutorial.showLevelUp)
        tutorial.showLevelUp(tile->node()->Position());
}

void GridElement::StartHighlightScale() {
    engine::Scene* s = scene();
    if (!s) return;
    scaleTween_.Play(*s, this, {.duration = kHintTime, .realTime = true, .step = [this](float t) {
                                    engine::Node* mesh = MeshNode();
                                    Grid* grid = Grid::Instance();
                                    if (!mesh || !grid) return;
                                    const float c = engine::Clamp01(grid->scaleAnim.Evaluate(t));
                                    // Counted from a scale of 1, not from the present one: c = 0.5
                                    // gives 1.05.
                                    mesh->SetLocalScale(engine::Vec3::One() * (1 + 0.1f * c));
                                }});
}

void GridElement::ShowSelectionHighlight() {
    SetColor(highlightColor);
    StartHighlightScale();
}

void GridElement::ShowAffectedByBuff() {
    SetColor(affectNeighbourColor);
    StartHighlightScale();
}

void GridElement::ShowLookedAt() {
    // Hexagon only, so the tile's model keeps its colours while the king's look sweeps over it.
    SetColor(lookedAtColor, true);
    StartHighlightScale();
}

void GridElement::ResetState() {
    SetColor(clear);
    engine::Scene* s = scene();
    if (!s) return;
    scaleTween_.Play(*s, this, {.duration = kHintTime, .realTime = true, .step = [this](float t) {
                                    // Runs from 1.1, the full highlight size, back to 1; halfway
                                    // it is 1.05.
                                    if (engine::Node* mesh = MeshNode())
                                        mesh->SetLocalScale(engine::Vec3::One() * engine::Lerp(1.1f, 1, t));
                                }});
}

bool GridElement::LooksBlocked() {
    const BoardKing* king = Grid::FirstBoardKing();
    // Without a king nothing blocks.
    return king && king->IsOpponentKingUnitOnTop();
}

void GridElement::OnTriggerEnter(engine::Collider& /*other*/) {
    if (LooksBlocked()) return;
    // The tile reacts first and the tint follows, so the hexagon ends in the looked-at colour
    // whatever a firing did to the cell. An empty tile ignores the look, yet its hexagon lights up
    // too.
    if (BoardTile* tile = boardTile.Get()) tile->StartLookedAt();
    ShowLookedAt();
}

void GridElement::OnTriggerExit(engine::Collider& /*other*/) {
    if (LooksBlocked()) return;
    if (BoardTile* tile = boardTile.Get()) tile->StopLookedAt();
    ResetState();
}

}  // namespace game
