/*
 * Checks a tier's height as it is read from content, and puts a building tile's new level on show.
 * The level picks the caption, the mesh and the kind of wobble, with level 0 standing for a fresh
 * placement and higher levels for an upgrade.
 */
#include "game/board/TileTiers.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/content/CardAsset.h"

namespace game {

void TileTier::Read(engine::AssetReader& r) {
    r.Field("height", height);
    r.Field("color", color);
    // Checked only while the reader has no failure, so an earlier error is not followed by this
    // one.
    if (r.Ok() && height <= 0) r.Fail("height", "must be above 0");
}

void ShowTileLevel(BoardTile& tile, const std::vector<std::shared_ptr<engine::Mesh>>& tiers,
                   const CardData& card) {
    const int level = tile.tileLevel;
    // Leaves before the text as well as the model change. With three tiers, levels 0 to 2 pass and
    // level 3 shows nothing.
    if (level < 0 || level >= static_cast<int>(tiers.size())) return;
    // May be null, in which case a placement floats no name; higher levels don't use it.
    const CardAsset* asset = card.cardId.value();
    engine::Node* node = tile.node();
    framework::FloatingTextService::Current().ShowText(
        {.text = level == 0 ? (asset ? asset->displayName : std::string()) : std::string("LEVEL UP"),
         .worldPosition = node->Position() + node->Forward() * 0.5f,
         .textColor = engine::Color::White(),
         .alternateCurve = true,
         .textSize = 1.5f,
         .timeMult = 1});
    engine::Node* model = tile.tileModel.Get();
    // The mesh and material change only if the model exists and carries a renderer on its own
    // node; children are not searched.
    if (engine::MeshRenderer* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr) {
        renderer->mesh = tiers[static_cast<size_t>(level)];
        if (const Grid* grid = Grid::Instance(); grid && grid->GridElementMat())
            renderer->SetSharedMaterial(grid->GridElementMat());
    }
    framework::Feedback& feedback = framework::Feedback::Current();
    const bool placed = level == 0;
    feedback.Scale({.target = model,
                    .animation = placed ? framework::ScaleAnimation::ScaleInWobbly
                                        : framework::ScaleAnimation::BounceWobbly,
                    .duration = placed ? 0.5f : 0.35f,
                    .strength = 2,
                    .unscaledTime = true,
                    .offsetYAxis = true,
                    .flipOffset = false,
                    .offsetScale = 1.5f,
                    .yScaleMultiplier = 1});
    feedback.Flash({.target = model, .duration = 0.3f, .applyToChildren = false, .unscaledTime = true});
}

}  // namespace game
