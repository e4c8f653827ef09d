// The pictures the game makes from its models at start, and the kings' own figures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "game/art/PictureMaker.h"
#include "game/art/Pictures.h"
#include "game/content/CardAssets.h"
#include "game/content/KingAssets.h"
#include "game/flow/GameStartup.h"
#include "game/meta/TalentCards.h"
#include "support/PictureBackend.h"
#include "support/TestWorld.h"

namespace {

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(SPINWARD_SOURCE_DIR "/data");
        // The picture table is shared by the tests here, so it is emptied before as well as after:
        // a leftover would spoil the counts.
        game::art::Pictures::Clear();
    }
    void TearDown() override { game::art::Pictures::Clear(); }
    TestWorld world;
};

TEST_F(PicturesTest, EveryCardAndEveryKingGetsItsPicturesDrawnFromModels) {
    PictureBackend backend;
    const game::art::PictureReport report = game::art::MakeGamePictures(backend);
    const auto& cards = game::CardAssets::Instance()->cardAssets;
    const auto& kings = game::KingAssets::Instance()->kingAssets;
    const auto& talents = game::TalentCards::Instance()->talentCards;
    // One picture per card and per talent, two per king for the icon and the portrait: four kings
    // add eight.
    EXPECT_EQ(report.made, static_cast<int>(cards.size() + talents.size() + 2 * kings.size()));
    EXPECT_EQ(game::art::Pictures::Count(), report.made);
    for (const game::CardAsset* card : cards)
        EXPECT_TRUE(game::art::Pictures::Find(card->icon).Valid()) << card->name;
    for (const game::KingAsset* king : kings) {
        EXPECT_TRUE(game::art::Pictures::Find(king->icon).Valid()) << king->name;
        EXPECT_TRUE(game::art::Pictures::Find(king->profilePic).Valid()) << king->name;
    }
    for (const PictureBackend::Picture& p : backend.pictures) EXPECT_FALSE(p.meshes.empty());
    // A king's portrait is round, in the king's colour, the figure in front.
    const game::KingAsset* huntress = game::KingAssets::Instance()->GetKingAsset("Huntress");
    ASSERT_NE(huntress, nullptr);
    const engine::Texture& portrait = *game::art::Pictures::Find(huntress->profilePic).texture;
    // The corner lies outside the round portrait, so it must be fully transparent.
    EXPECT_EQ(portrait.GetPixel(0, 0).a, 0);
    // A quarter across at half height lies inside the circle but beside the figure in the middle,
    // so it shows the background.
    const engine::Color inside = portrait.GetPixel(portrait.Width() / 4, portrait.Height() / 2);
    // Comparing green over red rather than the channels lets shading darken or lighten the colour
    // evenly: 0.4 over 0.8 and 0.2 over 0.4 both give 0.5.
    EXPECT_NEAR(inside.g / inside.r, huntress->kingColor.g / huntress->kingColor.r, 0.05f);
}

TEST_F(PicturesTest, OnDemandEachPictureIsMadeOnceWhenFirstAskedForAndTheMakerGoesWithTheGame) {
    PictureBackend backend;
    engine::Node* game = world.scene.CreateNode("Game");
    game::art::MakePicturesOnDemand(*game, backend);
    EXPECT_TRUE(backend.pictures.empty()) << "nothing is drawn before it is shown";
    const engine::Sprite archers = game::art::Pictures::Find("Icons/Archers");
    ASSERT_TRUE(archers.Valid());
    // The second request must hand back the same texture, which with the picture count of one
    // shows it was not drawn again.
    EXPECT_EQ(game::art::Pictures::Find("Icons/Archers").texture, archers.texture);
    EXPECT_EQ(backend.pictures.size(), 1u);
    EXPECT_FALSE(game::art::Pictures::Find("Icons/NoSuchCard").Valid());
    EXPECT_EQ(game::art::LastPictureReport().made, 1);
    // The maker hangs on the Game node. With it gone, a picture not yet made cannot be found, and
    // the drawing count stays where it was.
    world.scene.DestroyNow(game);
    EXPECT_FALSE(game::art::Pictures::Find("Icons/Farm").Valid());
    EXPECT_EQ(backend.pictures.size(), 1u);
}

TEST_F(PicturesTest, AHeadlessRunMakesNone) {
    engine::NullRenderBackend null;
    EXPECT_EQ(game::art::MakeGamePictures(null).made, 0);
    EXPECT_EQ(game::art::Pictures::Count(), 0);
}

// Each king's board figure is its own, as its content describes it.
TEST_F(PicturesTest, EachKingStandsOnTheBoardAsItsOwnFigure) {
    // The king tiles are built from templates, so these must be registered before the first
    // Instantiate.
    game::RegisterGameTemplates(world.scene.Templates());
    // Two separate tests of sameness: the set counts mesh objects, while the colour lists catch
    // separate meshes that are coloured alike.
    std::set<const engine::Mesh*> meshes;
    std::vector<std::vector<engine::Color32>> looks;
    for (const game::KingAsset* king : game::KingAssets::Instance()->kingAssets) {
        SCOPED_TRACE(king->name);
        const std::string tile = "Tiles/King" + king->name;
        EXPECT_EQ(game::KingAssets::Instance()->KingOfTile(tile), king);
        engine::Node* n = world.scene.Instantiate(tile);
        ASSERT_NE(n, nullptr);
        const engine::MeshRenderer* figure = nullptr;
        // The tile may hold several renderers; the figure is the one on the node named Model.
        for (const auto* r : n->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->node()->Name() == "Model") figure = r;
        ASSERT_TRUE(figure && figure->mesh);
        meshes.insert(figure->mesh.get());
        looks.push_back(figure->mesh->colors);
    }
    EXPECT_EQ(meshes.size(), 4u);
    // Starting at a + 1 compares each pair once, six pairs for four kings, and keeps a list from
    // being compared with itself.
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_NE(looks[a], looks[b]) << "two kings dressed alike";
}

TEST_F(PicturesTest, AFigureNamesWhatIsWrongInIt) {
    // Each row holds one bad value and the field the error has to name, so whoever edits the
    // content can find it.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"headwear": "Tiara"})", "headwear"},
        {R"({"weapon": 3.5})", "weapon"},
        {R"({"clothing": "green"})", "clothing"},
    };
    for (const auto& c : cases) {
        const auto json = engine::ParseJson(c.json);
        ASSERT_TRUE(json);
        engine::AssetReader r(*json, "Kings/Test.json");
        game::KingFigure figure;
        figure.Read(r);
        EXPECT_FALSE(r.Ok()) << c.json;
        EXPECT_NE(r.Error().find(c.field), std::string::npos) << r.Error();
    }
}

}  // namespace
