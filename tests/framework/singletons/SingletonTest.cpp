/*
 * Checks the ways a service object comes into being on first access: created on a new node, found
 * in the scene, copied from a registered template, or read from a JSON asset named after its
 * class. Small service classes count their Awake or Init calls, which shows whether setup ran
 * once, twice or not at all. Scene tests each build a TestWorld, and the asset tests point the
 * global data folder at a temporary one. The last tests cover references that are looked up by
 * name in a list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "framework/singletons/GameSettingsBase.h"
#include "framework/singletons/ListIdGeneric.h"
#include "framework/singletons/SingletonAsset.h"
#include "framework/singletons/SingletonCreate.h"
#include "framework/singletons/SingletonLoad.h"
#include "framework/singletons/SingletonScene.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

// Service classes live in a named namespace, as the game's do.
namespace fwtest {

// Overriding Awake replaces the base version, so it is called explicitly first; without that call
// the base's own startup step would be skipped. The count shows whether creation ran more than
// once.
struct Made : framework::SingletonCreate<Made> {
    int awakeCalls = 0;
    void Awake() override {
        SingletonCreate::Awake();
        ++awakeCalls;
    }
};

struct Placed : framework::SingletonScene<Placed> {
    int awakeCalls = 0;
    void Awake() override {
        SingletonScene::Awake();
        ++awakeCalls;
    }
    void OnValueChanged() override {}
};

// Counts Init so that the tests can tell a template copy, which gets Init, from a component placed
// in the scene, which does not.
struct Loaded : framework::SingletonLoad<Loaded> {
    int initCalls = 0;
    void Init() override { ++initCalls; }
};

struct Settings : framework::GameSettingsBase<Settings> {
    float gameSpeed = 1;
    void Read(engine::AssetReader& r) { r.Field("gameSpeed", gameSpeed); }
};

// An asset with data worked out from its fields. Init runs after Read has filled names, and it
// reuses OnValueChanged so that loading and later edits build the derived list the same way.
struct Catalogue : framework::SingletonAssetCustom<Catalogue> {
    std::vector<std::string> names;
    std::vector<std::string> derived;
    int initCalls = 0;
    void Read(engine::AssetReader& r) { r.Field("names", names); }
    void Init() override {
        ++initCalls;
        OnValueChanged();
    }
    void OnValueChanged() override {
        // Cleared first, so that a repeated call rebuilds the list and does not append a second
        // copy.
        derived.clear();
        for (const auto& n : names) derived.push_back(n + "!");
    }
};

// No test writes an Absent.json, so each access to this class takes the failure path.
struct Absent : framework::SingletonAsset<Absent> {
    void Init() override {}
};

struct Item {
    std::string name;
};

}  // namespace fwtest

// Declared outside any namespace on purpose: its full type name must come out with no qualifier.
struct GlobalService : framework::SingletonCreate<GlobalService> {};

namespace framework {
namespace {

using engine::LogLevel;
using fwtest::Loaded;
using fwtest::Made;
using fwtest::Placed;

// Looks at root nodes only, and skips those already marked destroyed but still listed by the
// scene.
int NodesNamed(engine::Scene& scene, const std::string& name) {
    int count = 0;
    for (engine::Node* root : scene.Roots())
        if (root->Name() == name && !root->IsDestroyed()) ++count;
    return count;
}

TEST(SingletonCreate, EmptySceneMakesOneNamedNodeThatSurvivesALoad) {
    TestWorld world;
    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node()->Name(), "Made");
    EXPECT_EQ(made->awakeCalls, 1);
    EXPECT_EQ(Made::Instance(), made);
    EXPECT_EQ(world.log.Count("SingletonCreate: Create Made", LogLevel::Info), 1);

    world.scene.CreateNode("Board");
    // The load clears the ordinary Board node, while the node made for the singleton is carried
    // over together with its instance.
    world.scene.Load();
    world.StepFrames(1);
    EXPECT_EQ(NodesNamed(world.scene, "Made"), 1);
    EXPECT_EQ(NodesNamed(world.scene, "Board"), 0);
    EXPECT_EQ(Made::Instance(), made);
}

TEST(SingletonCreate, ASecondComponentIsDestroyedWithOneErrorLine) {
    TestWorld world;
    Made* first = world.scene.CreateNode("A")->AddComponent<Made>();
    world.scene.CreateNode("B")->AddComponent<Made>();
    EXPECT_EQ(Made::Instance(), first);
    world.StepFrames(1);
    EXPECT_EQ(world.scene.FindComponents<Made>(true).size(), 1u);
    // The whole node B goes, not just its surplus component.
    EXPECT_EQ(NodesNamed(world.scene, "B"), 0);
    EXPECT_EQ(world.log.Count("More than 1 singleton exists: fwtest.Made", LogLevel::Error), 1);
}

TEST(SingletonCreate, AccessorFindingTwoKeepsTheFirstInSceneOrder) {
    TestWorld world;
    Made* first = nullptr;
    {
        // Neither has run its creation step yet, so the accessor meets both.
        engine::Scene::BuildScope build(world.scene);
        first = world.scene.CreateNode("A")->AddComponent<Made>();
        world.scene.CreateNode("B")->AddComponent<Made>();
        EXPECT_EQ(Made::Instance(), first);
    }
    // B's own creation step has been held back until the scope closed. The single error line below
    // shows that the duplicate is not reported again after the accessor has dealt with it.
    world.StepFrames(1);
    EXPECT_EQ(world.scene.FindComponents<Made>(true).size(), 1u);
    EXPECT_EQ(Made::Instance(), first);
    EXPECT_EQ(world.log.Count("More than 1 singleton exists: ", LogLevel::Error), 1);
}

TEST(SingletonCreate, FreshWorldResolvesAgain) {
    Made* old = nullptr;
    {
        TestWorld world;
        old = Made::Instance();
        ASSERT_NE(old, nullptr);
    }
    TestWorld world;
    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    // The scene is compared and not the old pointer, because a new object may be given the address
    // of the destroyed one.
    EXPECT_EQ(made->node()->scene(), &world.scene);
}

TEST(SingletonCreate, ClassnameWithoutNamespace) {
    EXPECT_EQ(Made::classnameWithoutNamespace(), "Made");
    EXPECT_EQ(SingletonNames<Made>::FullTypeName(), "fwtest.Made");
    // Without a namespace the full name is the class name.
    EXPECT_EQ(GlobalService::classnameWithoutNamespace(), "GlobalService");
    EXPECT_EQ(SingletonNames<GlobalService>::FullTypeName(), "GlobalService");
}

TEST(SingletonScene, InactiveComponentIsFoundAndCreated) {
    TestWorld world;
    engine::Node* node = world.scene.CreateNode("Grid");
    // On an inactive node Awake does not run when the component is added. The accessor has to find
    // the component anyway and run Awake itself, and activating the node later must not run it a
    // second time.
    node->SetActive(false);
    Placed* placed = node->AddComponent<Placed>();
    EXPECT_EQ(placed->awakeCalls, 0);

    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_EQ(placed->awakeCalls, 1);
    EXPECT_TRUE(placed->Awoken());
    EXPECT_EQ(world.log.Count("SingletonScene: Found fwtest.Placed in the scene", LogLevel::Info), 1);
    // Scene singletons live and die with their scene.
    EXPECT_FALSE(node->SurvivesLoad());
    node->SetActive(true);
    EXPECT_EQ(placed->awakeCalls, 1);
}

TEST(SingletonScene, DestroyedInstanceIsSearchedForAgain) {
    TestWorld world;
    engine::Node* node = world.scene.CreateNode("Grid");
    node->AddComponent<Placed>();
    ASSERT_NE(Placed::Instance(), nullptr);

    world.scene.Destroy(node);
    // No frame has been stepped since Destroy, so the accessor must already refuse the destroyed
    // instance, search again and report the miss.
    EXPECT_EQ(Placed::Instance(), nullptr);
    EXPECT_EQ(world.log.Count("Could not find singleton of type: fwtest.Placed", LogLevel::Error), 1);
    // Nothing is created for a scene singleton.
    world.StepFrames(1);
    EXPECT_TRUE(world.scene.FindComponents<Placed>(true).empty());

    Placed* again = world.scene.CreateNode("Grid2")->AddComponent<Placed>();
    EXPECT_EQ(Placed::Instance(), again);
}

TEST(SingletonLoad, CopiesTheTemplateOnceAndInitsIt) {
    TestWorld world;
    int built = 0;
    // The key is "Singletons/" plus the class name. The builder names its node differently, so the
    // check on "Loaded" below proves that the copy is renamed.
    world.scene.Templates().Register("Singletons/Loaded", [&](engine::Scene& scene, engine::Node* parent) {
        ++built;
        engine::Node* node = scene.CreateNode("LoadedTemplate", parent);
        node->AddComponent<Loaded>();
        return node;
    });
    Loaded* loaded = Loaded::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->node()->Name(), "Loaded");
    EXPECT_EQ(loaded->initCalls, 1);
    EXPECT_TRUE(loaded->node()->SurvivesLoad());
    EXPECT_EQ(Loaded::Instance(), loaded);
    EXPECT_EQ(loaded->initCalls, 1);
    EXPECT_EQ(built, 1);
}

TEST(SingletonLoad, MissingTemplateLogsAndRetries) {
    TestWorld world;
    EXPECT_EQ(Loaded::Instance(), nullptr);
    EXPECT_EQ(world.log.Count("Could not find singleton prefab Singletons/Loaded", LogLevel::Error), 1);
    // A template without the component is no template of the service.
    world.scene.Templates().Register("Singletons/Loaded", [](engine::Scene& scene, engine::Node* parent) {
        return scene.CreateNode("Empty", parent);
    });
    // The earlier miss was not remembered: this access looks the template up again, rejects it for
    // lack of the component and logs a second error. The rejected node must not stay in the scene.
    EXPECT_EQ(Loaded::Instance(), nullptr);
    EXPECT_EQ(world.log.Count("Could not find singleton prefab Singletons/Loaded", LogLevel::Error), 2);
    EXPECT_EQ(world.scene.Find("Empty"), nullptr);
}

TEST(SingletonLoad, PlacedComponentRegistersItselfWithoutInit) {
    TestWorld world;
    // The component makes itself the instance when added, so the missing template is not consulted
    // and no Init follows, yet its node is still kept across loads.
    Loaded* placed = world.scene.CreateNode("Sound")->AddComponent<Loaded>();
    EXPECT_EQ(Loaded::Instance(), placed);
    EXPECT_EQ(placed->initCalls, 0);
    EXPECT_TRUE(placed->node()->SurvivesLoad());
}

// The data folder is global state, so the old one is saved before each test and restored after it;
// otherwise later tests would read from a temporary directory that is gone.
class SingletonAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::Resources::DataFolder();
        engine::Resources::SetDataFolder(dir_.Path());
    }
    void TearDown() override { engine::Resources::SetDataFolder(previous_); }

    testing_support::TempDir dir_;
    std::filesystem::path previous_;
    engine::Log::Capture log_;
};

TEST_F(SingletonAssetTest, LoadsByClassNameAndInitsOnce) {
    dir_.Write("Settings.json", R"({"gameSpeed": 1.5})");
    dir_.Write("Catalogue.json", R"({"names": ["a", "b"]})");
    fwtest::Settings* settings = fwtest::Settings::Instance();
    ASSERT_NE(settings, nullptr);
    // 1.5 differs from the member's initial value of 1, so this passes only if the file was really
    // read.
    EXPECT_FLOAT_EQ(settings->gameSpeed, 1.5f);
    EXPECT_EQ(fwtest::Settings::Instance(), settings);

    fwtest::Catalogue* catalogue = fwtest::Catalogue::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(fwtest::Catalogue::Instance(), catalogue);
    EXPECT_EQ(catalogue->initCalls, 1);
    EXPECT_EQ(catalogue->derived, (std::vector<std::string>{"a!", "b!"}));
    EXPECT_EQ(log_.Count("", LogLevel::Error), 0);
}

TEST_F(SingletonAssetTest, MissingAssetLogsEveryTryAndStaysNull) {
    EXPECT_EQ(fwtest::Absent::Instance(), nullptr);
    // A failed load is not cached, so a second access tries again and logs a second error.
    EXPECT_EQ(fwtest::Absent::Instance(), nullptr);
    EXPECT_EQ(log_.Count("Could not find singleton asset Absent", LogLevel::Error), 2);
}

TEST(ListIdGeneric, ResolvesByExactNameAndMissesQuietly) {
    fwtest::Item archers{"Archers"}, archers2{"Archers"}, knights{"Knights"};
    // Two items share the name Archers, and the one earlier in the list must win. Lookup is
    // case-sensitive, and a miss gives null without a log line.
    const std::vector<fwtest::Item*> items{&knights, &archers, &archers2};
    engine::Log::Capture log;
    EXPECT_EQ(ListIdGeneric<fwtest::Item>::FindByName(items, "Archers"), &archers);
    EXPECT_EQ(ListIdGeneric<fwtest::Item>::FindByName(items, "archers"), nullptr);
    EXPECT_EQ(ListIdGeneric<fwtest::Item>::FindByName(items, "Nobody"), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    // Building an id from a name resolves nothing; its value stays null until an object is stored
    // in it.
    ListIdGeneric<fwtest::Item> id("Archers");
    EXPECT_EQ(id.value(), nullptr);
    id.SetStoredValue(&archers);
    EXPECT_EQ(id.value(), &archers);
}

TEST(ListIdGeneric, ReadsANameOrAnObjectWithAName) {
    // Both spellings of a reference, a bare string and an object with a name field, must read to
    // the same name.
    for (const char* text : {R"("Archers")", R"({"name": "Archers"})"}) {
        const engine::Json json = engine::Json::parse(text, nullptr, false);
        engine::AssetReader reader(json, "Test.json");
        ListIdGeneric<fwtest::Item> id;
        id.Read(reader);
        EXPECT_TRUE(reader.Ok()) << reader.Error();
        EXPECT_EQ(id.name, "Archers");
    }
}

}  // namespace
}  // namespace framework
