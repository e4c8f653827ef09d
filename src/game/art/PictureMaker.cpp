/*
 * Builds pictures of cards, talents and kings by posing models, rendering them through the backend
 * and, for kings, laying the result over a coloured disc. AllRecipes turns the content into a list
 * of recipes: a name, a view and a function that builds the models later. RequestOf runs that
 * function and Finish turns the rendered texture into a sprite. MakeGamePictures sends the whole
 * list through this path in one batch, while MakePicturesOnDemand installs a maker that does it
 * for one name at a time. Both reset and then fill the same report.
 */
#include "game/art/PictureMaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/art/Pictures.h"
#include "game/art/SymbolModels.h"
#include "game/combat/UnitTemplates.h"
#include "game/content/CardAssets.h"
#include "game/content/KingAssets.h"
#include "game/meta/TalentCards.h"
#include "game/models/ModelLibrary.h"
#include "game/opponent/EnemyCells.h"

namespace game::art {
namespace {

using engine::Mat4;
using engine::PicturePart;
using engine::Quat;
using engine::Vec3;
using models::ModelLibrary;
using models::Side;

// Pixels of a card picture's and a portrait's side.
constexpr int kPictureSize = 160;
// The buildings face -z, where the camera looks from; a little from the right and above.
const Quat kFrontView = Quat::Euler(24, -28, 0);

// Shared state of both ways of making pictures: a batch fills it once, the on-demand maker adds to
// it with each picture it draws.
PictureReport last;

std::vector<PicturePart> KingParts(const KingAsset& king) {
    // The figure faces +z: turned to the camera as it stands on the board.
    return {{ModelLibrary::Instance().King(Side::Player, king.name, king.figure),
             ModelLibrary::Instance().StaticMaterial(), Mat4::Rotate(Quat::Euler(0, 180, 0))}};
}

// A unit tile: three of its figures before their camp.
std::vector<PicturePart> UnitParts(const CardAsset& card) {
    ModelLibrary& models = ModelLibrary::Instance();
    std::vector<PicturePart> parts;
    if (const auto building = ModelLibrary::BuildingKindOf(card.boardTile))
        parts.push_back(
            {models.Building(*building, 0), models.StaticMaterial(), Mat4::Translate({0.25f, 0, 0.55f})});
    const UnitTileValues* values = engine::Resources::Load<UnitTileValues>(card.boardTile);
    const auto unit = values ? ModelLibrary::UnitKindOf(values->unitData.unitPrefab) : std::nullopt;
    // Without values or a known unit kind the picture shows the camp alone, or nothing at all when
    // the tile has no building kind either.
    if (!unit) return parts;
    const Vec3 spots[] = {{-0.45f, 0, -0.35f}, {0.1f, 0, -0.55f}, {-0.05f, 0, -0.05f}};
    for (const Vec3& at : spots)
        parts.push_back({models.Unit(*unit, Side::Player), models.StaticMaterial(),
                         Mat4::Translate(at) * Mat4::Rotate(Quat::Euler(0, 200, 0))});
    return parts;
}

// Spells are settled first, by card name; the others go by tile type, and a card without one
// counts as Empty. An empty list means there is no model to show for the card.
std::vector<PicturePart> CardParts(const CardAsset& card, const KingAssets* kings) {
    ModelLibrary& models = ModelLibrary::Instance();
    if (card.cardType == CardType::Spell)
        return {{BuildSymbolMesh(card.name, true), models.StaticMaterial(), Mat4::Identity()}};
    switch (TileTypeOfCard(CardData{CardId{card.name}, 0}).value_or(TileType::Empty)) {
        case TileType::King:
            // The king assets may be missing altogether, so the pointer is tested before the
            // lookup; a king card then gets no parts.
            if (const KingAsset* king = kings ? kings->KingOfTile(card.boardTile) : nullptr)
                return KingParts(*king);
            return {};
        case TileType::Unit:
            return UnitParts(card);
        case TileType::Buff:
        case TileType::Attack:
            if (const auto building = ModelLibrary::BuildingKindOf(card.boardTile))
                return {{models.Building(*building, 1), models.StaticMaterial(), Mat4::Identity()}};
            return {};
        case TileType::Empty:
            return {};
    }
    return {};
}

// The figure over a disc of the king's colour with a darker rim, as portraits and icons are round.
engine::Sprite OnDisc(const engine::Texture& figure, engine::Color colour, const std::string& name) {
    auto out = std::make_shared<engine::Texture>(figure.Width(), figure.Height(), name);
    // Half the width serves both axes, so the disc is round and centred only for a square picture,
    // which kPictureSize gives.
    const float half = static_cast<float>(figure.Width()) * 0.5f;
    for (int y = 0; y < figure.Height(); ++y)
        for (int x = 0; x < figure.Width(); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                        dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Distance from the centre, 1 at the middle of a side. For a side of 160, half is 80:
            // a pixel at 0.97 gets a cover of 0.8, one at 0.9675 or less is fully covered, and one
            // at 0.98 or more is left clear.
            const float d = std::sqrt(dx * dx + dy * dy);
            // A soft edge a pixel wide.
            const float cover = std::clamp((0.98f - d) * half, 0.0f, 1.0f);
            if (cover <= 0) {
                out->SetPixel(x, y, engine::Color::Clear());
                continue;
            }
            // The ground brightens with y: 0.7 of the king's colour at dy -0.4, 0.9 at dy 0.4.
            const float light = 0.8f + 0.25f * dy;
            engine::Color ground =
                d > 0.88f ? engine::Color{colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, 1}
                          : engine::Color{colour.r * light, colour.g * light, colour.b * light, 1};
            const engine::Color f = figure.GetPixel(x, y);
            // The figure stays inside the rim.
            const float a = d > 0.88f ? 0 : f.a;
            // The figure's colour is taken as opaque and weighted by its alpha, so its soft edges
            // blend into the ground instead of leaving holes in the disc.
            engine::Color c = engine::Color::Lerp(ground, {f.r, f.g, f.b, 1}, a);
            // Transparency comes from the disc's edge alone, whatever the figure's alpha was.
            c.a = cover;
            out->SetPixel(x, y, c);
        }
    out->MarkChanged();
    return {out, {0, 0, 1, 1}, {0.5f, 0.5f}};
}

engine::Sprite Whole(std::shared_ptr<engine::Texture> t) {
    return {std::move(t), {0, 0, 1, 1}, {0.5f, 0.5f}};
}

// What to draw for a picture, and the king whose disc it goes on (none: as drawn).
struct Recipe {
    std::string name;
    engine::PictureView view;
    // Not owned. The on-demand maker keeps its recipes between calls, so the content assets they
    // point to must outlive it.
    const KingAsset* disc = nullptr;
    // The models, built only when the picture is drawn.
    std::function<std::vector<PicturePart>()> parts;
};

// Every picture the content names, in content order.
std::vector<Recipe> AllRecipes() {
    std::vector<Recipe> recipes;
    // Content without a picture name is dropped here. Repeated names are kept, and on demand the
    // first recipe with the name wins.
    const auto add = [&](const std::string& name, engine::PictureView view,
                         std::function<std::vector<PicturePart>()> parts, const KingAsset* disc = nullptr) {
        if (!name.empty()) recipes.push_back({name, view, disc, std::move(parts)});
    };
    const KingAssets* kings = KingAssets::Instance();
    // The lambdas below capture plain pointers to the assets and build nothing yet, so listing the
    // recipes stays cheap however many there are.
    if (const CardAssets* cards = CardAssets::Instance())
        for (const CardAsset* card : cards->cardAssets)
            if (card)
                add(card->icon, {kFrontView, 0.92f, 0}, [card, kings] { return CardParts(*card, kings); });
    if (const TalentCards* talents = TalentCards::Instance())
        for (const TalentCardAsset* talent : talents->talentCards)
            if (talent)
                add(talent->icon, {kFrontView, 0.86f, 0}, [talent] {
                    return std::vector<PicturePart>{{BuildSymbolMesh(talent->name, false),
                                                     ModelLibrary::Instance().StaticMaterial(),
                                                     Mat4::Identity()}};
                });
    if (kings)
        for (const KingAsset* king : kings->kingAssets) {
            // Each king gives two recipes with the same model and disc, differing only in name and
            // view.
            if (!king) continue;
            const Quat face = Quat::Euler(12, -18, 0);
            add(
                king->icon, {face, 0.74f, 0}, [king] { return KingParts(*king); }, king);
            add(
                king->profilePic, {face, 0.78f, 0.55f}, [king] { return KingParts(*king); }, king);
        }
    return recipes;
}

// Calling parts() builds the models, so this belongs right before drawing and not where recipes
// are merely listed.
engine::PictureRequest RequestOf(const Recipe& recipe) {
    return {recipe.parts(), recipe.view, recipe.name};
}

// A null picture, when the backend made none, becomes an empty sprite, which the callers do not
// count as made.
engine::Sprite Finish(const Recipe& recipe, const std::shared_ptr<engine::Texture>& picture) {
    if (!picture) return {};
    return recipe.disc ? OnDisc(*picture, recipe.disc->kingColor, recipe.name) : Whole(picture);
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Uninstalls the maker when the game that installed it goes.
class PictureSource : public engine::Component {
public:
    // The maker holds a plain pointer to the backend, so it must not be called once the owner is
    // gone; the backend in turn has to live as long as the owner.
    void OnDestroy() override { Pictures::SetMaker(nullptr); }
};

}  // namespace

PictureReport MakeGamePictures(engine::RenderBackend& backend) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Recipe> recipes = AllRecipes();
    std::vector<engine::PictureRequest> requests;
    // One request per recipe in the same order, since the results are matched to their recipes by
    // index alone. The models of all pictures are in memory together until the batch is done.
    for (const Recipe& r : recipes) requests.push_back(RequestOf(r));
    const std::vector<std::shared_ptr<engine::Texture>> pictures =
        engine::RenderPictures(backend, requests, kPictureSize);
    last = {};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const engine::Sprite sprite = Finish(recipes[i], pictures[i]);
        // A picture that failed is not registered, and the others still are.
        if (!sprite.Valid()) continue;
        Pictures::Set(recipes[i].name, sprite);
        ++last.made;
    }
    // Covers listing, model building and drawing together. The batch has no time per picture, so
    // slowestMs stays 0.
    last.milliseconds = MsSince(start);
    return last;
}

void MakePicturesOnDemand(engine::Node& owner, engine::RenderBackend& backend) {
    last = {};
    owner.AddComponent<PictureSource>();
    // The recipe list lives inside the mutable lambda and is filled at the first request, not at
    // installation. It is never rebuilt, so the content must be loaded before the first picture is
    // asked for.
    Pictures::SetMaker([backend = &backend, recipes = std::vector<Recipe>(),
                        known = false](std::string_view name) mutable -> engine::Sprite {
        // Started before the list is built, so the first picture's time includes that work.
        const auto start = std::chrono::steady_clock::now();
        // The list of recipes once; only the asked picture's models are built and drawn.
        if (!known) recipes = AllRecipes(), known = true;
        for (const Recipe& recipe : recipes) {
            if (recipe.name != name) continue;
            const engine::PictureRequest request = RequestOf(recipe);
            const engine::Sprite sprite = Finish(
                recipe,
                engine::RenderPicture(*backend, request.parts, request.view, kPictureSize, recipe.name));
            const double ms = MsSince(start);
            // A failed drawing still adds its time but not to the number made. Two pictures of 4
            // and 6 ms give a total of 10 and a slowest of 6.
            if (sprite.Valid()) ++last.made;
            last.milliseconds += ms;
            last.slowestMs = std::max(last.slowestMs, ms);
            return sprite;
        }
        // A name no recipe has gives an empty sprite and leaves the report as it was.
        return {};
    });
}

// Returns a reference to the live report, which changes as more pictures are made; copy it to
// compare two moments.
const PictureReport& LastPictureReport() {
    return last;
}

}  // namespace game::art
