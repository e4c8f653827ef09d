/*
 * Checks the scene end to end: the order of component hooks, destruction, lookup, messages,
 * templates, transforms, handles, and the reuse of nodes and component memory. Recorder components
 * write each hook they receive into a shared journal, and a test compares that journal with the
 * exact sequence it expects. A callback run from Recorder's Update lets a test act in the middle
 * of a frame. TestWorld owns the scene and advances it. Journals are declared before the world,
 * because tearing the scene down still writes to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/KeptBlocks.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransformWatcher.h"
#include "engine/scene/TypeName.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<node>.<hook>" for every hook the scene calls.
class Recorder : public Component {
public:
    // Holds a reference, so the journal must outlive the component, including the hooks run while
    // the scene is torn down.
    explicit Recorder(Journal& journal) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the callback causes appears in the journal behind this
        // component's own "Update".
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // True means handled. Recorder refuses every text but "Ping", so any other message that a node
    // reports as handled was answered by something else.
    bool HandleMessage(std::string_view message) override {
        if (message != "Ping") return false;
        Note("Ping");
        return true;
    }

    std::function<void()> onUpdate;

private:
    // Asks the node for its name at each hook, so the node must still be there when OnDisable and
    // OnDestroy run.
    void Note(const char* hook) { journal_.push_back(node()->Name() + "." + hook); }
    Journal& journal_;
};

// Two types without hooks, for tests that only look components up; the second shows that a search
// goes by type.
class Marker : public Component {};
class OtherMarker : public Component {};

// Frames of exactly one physics step each, so the hook sequence of a frame is fixed.
constexpr float kStepFrame = 0.02f;

}  // namespace

TEST(SceneLifecycle, CreationThenEnableThenStartThenPerFrameHooks) {
    Journal journal;
    TestWorld world(TestWorld::kSeed, kStepFrame);
    Node* a = world.scene.CreateNode("A");
    a->AddComponent<Recorder>(journal);
    // On an active node both hooks run inside AddComponent. Start waits for the next frame, where
    // it comes ahead of the physics step and runs once.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    journal.clear();
    world.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",  //
                                "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST(SceneLifecycle, InactiveNodesAndDisabledComponentsWaitForActivation) {
    Journal journal;
    TestWorld world(TestWorld::kSeed, kStepFrame);
    Node* parent = world.scene.CreateNode("P");
    parent->SetActive(false);
    Node* child = world.scene.CreateNode("C", parent);
    // The child is active itself, but its parent is not, so even Awake is held back. It runs
    // inside the parent's SetActive(true) below.
    child->AddComponent<Recorder>(journal);
    world.StepFrames(1);
    EXPECT_TRUE(journal.empty()) << "nothing runs on a node whose parent is inactive";
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable"}));
    journal.clear();
    // Switched off and on before the first frame: this adds one disable and one enable, but
    // neither a second Awake nor an early Start.
    parent->SetActive(false);
    parent->SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(journal,
              (Journal{"C.OnDisable", "C.OnEnable", "C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"}))
        << "creation and start run once; enable and disable each time";

    journal.clear();
    auto* disabled = world.scene.CreateNode("D")->AddComponent<Recorder>(journal);
    disabled->SetEnabled(false);
    // Drops D's creation hooks and its first OnDisable, so the list below begins with the next
    // frame.
    journal.clear();
    auto* late = world.scene.CreateNode("L")->AddComponent<Marker>();
    late->SetEnabled(false);
    world.StepFrames(1);
    disabled->SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"C.FixedUpdate", "C.Update", "C.LateUpdate", "D.OnEnable"}));
    EXPECT_TRUE(disabled->Awoken());
    // D was disabled before its first frame and so has been created but not started. Enabling it
    // calls OnEnable at once, as the journal shows, and nothing more.
    EXPECT_FALSE(disabled->Started()) << "start waits for the first frame after the component is enabled";
}

TEST(SceneLifecycle, ComponentAddedDuringAFrameStartsOnTheNext) {
    Journal journal;
    TestWorld world(TestWorld::kSeed, kStepFrame);
    Node* a = world.scene.CreateNode("A");
    auto* adder = a->AddComponent<Recorder>(journal);
    world.StepFrames(1);
    Node* b = world.scene.CreateNode("B");
    // B exists beforehand, so only its component is new. Awake and OnEnable run inside A's Update,
    // yet B gets no LateUpdate in that frame although A still does. On the next frame B starts
    // first and then takes its place behind A in each kind of hook.
    adder->onUpdate = [&] {
        b->AddComponent<Recorder>(journal);
        // Clears itself so that it acts in one frame only.
        adder->onUpdate = nullptr;
    };
    journal.clear();
    world.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate",  //
                                "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                "A.LateUpdate", "B.LateUpdate"}));
}

TEST(SceneDestruction, DestroyIsGoneAtOnceAndFreedAtTheEndOfTheFrame) {
    Journal journal;
    TestWorld world(TestWorld::kSeed, kStepFrame);
    auto* killer = world.scene.CreateNode("A")->AddComponent<Recorder>(journal);
    Node* victim = world.scene.CreateNode("B");
    victim->AddComponent<Recorder>(journal);
    Node* victimChild = world.scene.CreateNode("BC", victim);
    auto* childMarker = victimChild->AddComponent<Marker>();
    world.StepFrames(1);

    Handle<Node> victimHandle(victim);
    Handle<Marker> childHandle(childMarker);
    killer->onUpdate = [&] {
        // Only marks the node: handles, searches and the root list forget it and its child at
        // once, while the hooks and the freeing wait. B has already had its FixedUpdate in this
        // frame but will get no Update.
        world.scene.Destroy(victim);
        journal.push_back(victimHandle ? "handle alive" : "handle null");
        journal.push_back(childHandle ? "child alive" : "child null");
        journal.push_back(world.scene.FindComponent<Marker>() ? "found" : "not found");
        journal.push_back(world.scene.Roots().size() == 1 ? "one root" : "two roots");
        killer->onUpdate = nullptr;
    };
    // Its first step runs here inside Start, so the second falls in the pass of the frame under
    // test. That places the teardown exactly: after LateUpdate and after the routines.
    world.scene.Routines().Start([&, first = true]() mutable {
        if (first) {
            first = false;
            return Wait::NextFrame();
        }
        journal.push_back("end-of-frame routine");
        return Wait::Done();
    });
    journal.clear();
    world.StepFrames(1);
    EXPECT_EQ(journal,
              (Journal{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "handle null", "child null", "not found",
                       "one root", "A.LateUpdate", "end-of-frame routine", "B.OnDisable", "B.OnDestroy"}))
        << "the destroyed node gets no more per-frame hooks; its teardown waits for the end of the frame";
    EXPECT_EQ(world.scene.NodeCount(), 1u);
}

TEST(SceneDestruction, DestroyNowTearsDownAtOnceEvenFromInsideAHook) {
    Journal journal;
    std::vector<Recorder*> recorders;
    TestWorld world(TestWorld::kSeed, kStepFrame);
    for (const char* name : {"A", "B", "C"})
        recorders.push_back(world.scene.CreateNode(name)->AddComponent<Recorder>(journal));
    world.StepFrames(1);
    // A destroys itself and the node after it while the update list is being walked.
    recorders[0]->onUpdate = [&] {
        // B's hooks run inside this call and A's inside the next, so they stand between "A.Update"
        // and "after". The walk over the update list must survive losing the current entry and the
        // one behind it, and still reach C exactly once.
        world.scene.DestroyNow(recorders[1]->node());
        world.scene.DestroyNow(recorders[0]->node());
        journal.push_back("after");
    };
    journal.clear();
    world.StepFrames(1);
    EXPECT_EQ(journal,
              (Journal{"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate", "A.Update", "B.OnDisable",
                       "B.OnDestroy", "A.OnDisable", "A.OnDestroy", "after", "C.Update", "C.LateUpdate"}));
    EXPECT_EQ(world.scene.NodeCount(), 1u);
}

TEST(SceneDestruction, DestroyingAComponentLeavesItsNode) {
    Journal journal;
    TestWorld world;
    Node* n = world.scene.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(journal);
    n->AddComponent<Marker>();
    Handle<Recorder> h(r);
    world.scene.Destroy(r);
    EXPECT_FALSE(h);
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    // The component may still be asked here, as its memory is kept until the end of the frame.
    // After the next StepFrames the pointer must not be used.
    EXPECT_FALSE(r->IsActiveAndEnabled());
    world.StepFrames(1);
    // No "N.Start", because the component was destroyed before its first frame.
    EXPECT_EQ(journal, (Journal{"N.Awake", "N.OnEnable", "N.OnDisable", "N.OnDestroy"}));
    EXPECT_EQ(n->ComponentCount(), 1);
    EXPECT_NE(n->GetComponent<Marker>(), nullptr);
}

TEST(SceneDestruction, DestroyingAParentAfterItsChildAndTwiceIsSafe) {
    Journal journal;
    TestWorld world;
    Node* parent = world.scene.CreateNode("P");
    Node* child = world.scene.CreateNode("C", parent);
    auto* childRecorder = child->AddComponent<Recorder>(journal);
    parent->AddComponent<Recorder>(journal);
    journal.clear();
    // The component, its node and the node again are all marked before the parent is torn down at
    // once. The parent's teardown leaves the child's hooks to the end of the frame, where they run
    // once despite the three requests.
    world.scene.Destroy(childRecorder);
    world.scene.Destroy(child);
    world.scene.Destroy(child);
    world.scene.DestroyNow(parent);
    EXPECT_EQ(journal, (Journal{"P.OnDisable", "P.OnDestroy"}));
    world.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}))
        << "each hook runs once";
    EXPECT_EQ(world.scene.NodeCount(), 0u);
}

TEST(SceneFind, ComponentsInSceneOrderWithInactiveOnRequest) {
    TestWorld world;
    Node* a = world.scene.CreateNode("a");
    Node* b = world.scene.CreateNode("b");
    Node* a1 = world.scene.CreateNode("a1", a);
    Node* a1x = world.scene.CreateNode("a1x", a1);
    Node* a2 = world.scene.CreateNode("a2", a);
    // Added in mixed order, so the expected result can only come from the hierarchy: a parent
    // before its children, siblings in order, giving a, a1, a1x, a2, b.
    for (Node* n : {b, a2, a1x, a1, a}) n->AddComponent<Marker>();
    b->AddComponent<OtherMarker>();
    // Hides a1x as well, since a node counts as active only when all its parents are.
    a1->SetActive(false);
    Node* gone = world.scene.CreateNode("gone");
    gone->AddComponent<Marker>();
    // A destroyed node is left out even when inactive ones are asked for.
    world.scene.Destroy(gone);

    auto names = [](const std::vector<Marker*>& found) {
        std::vector<std::string> out;
        for (Marker* m : found) out.push_back(m->node()->Name());
        return out;
    };
    EXPECT_EQ(names(world.scene.FindComponents<Marker>()), (std::vector<std::string>{"a", "a2", "b"}));
    EXPECT_EQ(names(world.scene.FindComponents<Marker>(true)),
              (std::vector<std::string>{"a", "a1", "a1x", "a2", "b"}));
    EXPECT_EQ(world.scene.FindComponent<OtherMarker>()->node(), b);
    EXPECT_EQ(a->GetComponentInChildren<OtherMarker>(), nullptr);
    // The search begins at the node itself, and a1 is inactive. With inactive nodes included, the
    // next line gets a1 and not its child.
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(true)->node(), a1);
    EXPECT_EQ(a->GetComponentsInChildren<Marker>().size(), 2u);
    // The upward search also begins at the node itself, and here it answers although a1x is
    // inactive in the hierarchy.
    EXPECT_EQ(a1x->GetComponentInParent<Marker>()->node(), a1x);
    EXPECT_EQ(world.scene.Find("a2"), a2);
    EXPECT_EQ(world.scene.Find("a1x"), nullptr) << "Find sees active nodes only";
    // A path relative to a, followed through inactive nodes, unlike the scene-wide Find above.
    EXPECT_EQ(a->FindChild("a1/a1x"), a1x);
    EXPECT_EQ(a->FindChild("a1/none"), nullptr);
}

TEST(SceneLoad, KeepsMarkedHierarchiesAndDestroysTheRest) {
    TestWorld world;
    Node* keptRoot = world.scene.CreateNode("Kept");
    Node* keptChild = world.scene.CreateNode("KeptChild", keptRoot);
    // The mark is set on the child but keeps the whole hierarchy: its root must survive too, or
    // the child would lose its parent.
    keptChild->DontDestroyOnLoad();
    Node* lost = world.scene.CreateNode("Lost");
    Handle<Node> lostHandle(lost), keptHandle(keptChild);
    world.scene.Load();
    // Load destroys as Destroy does: the handle is null at once, before any frame has run.
    EXPECT_FALSE(lostHandle);
    EXPECT_TRUE(keptHandle);
    EXPECT_TRUE(keptRoot->SurvivesLoad());
    world.StepFrames(1);
    ASSERT_EQ(world.scene.Roots().size(), 1u);
    EXPECT_EQ(world.scene.Roots()[0], keptRoot);
}

TEST(SceneMessages, ReachEveryHandlerAndNeverFail) {
    Journal journal;
    TestWorld world;
    Node* n = world.scene.CreateNode("N");
    n->AddComponent<Recorder>(journal);
    n->AddComponent<Marker>();
    journal.clear();
    // True as soon as one component handles the message; Marker does not. A message nobody handles
    // gives false and leaves no log entry.
    EXPECT_TRUE(n->SendMessage("Ping"));
    EXPECT_FALSE(n->SendMessage("Nobody"));
    EXPECT_EQ(journal, (Journal{"N.Ping"}));
    EXPECT_TRUE(world.log.Entries().empty());

    // "Awake" runs the creation step of an inactive node's components, once.
    Node* sleeping = world.scene.CreateNode("S");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(journal);
    journal.clear();
    // Recorder does not handle this text, so the true answer comes from the creation step itself.
    // The second call finds the component created and adds nothing, and activation then brings
    // only OnEnable.
    EXPECT_TRUE(sleeping->SendMessage("Awake"));
    sleeping->SendMessage("Awake");
    sleeping->SetActive(true);
    EXPECT_EQ(journal, (Journal{"S.Awake", "S.OnEnable"}));
}

TEST(SceneTemplates, FactoryValuesAreSetBeforeCreationAndUnknownNamesGiveNull) {
    struct Authored : Component {
        int value = 0;
        // The value -1 tells an Awake that never ran from one that saw the default 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    TestWorld world;
    world.scene.Templates().Register("Units/Thing", [](Scene& scene, Node* parent) {
        Node* root = scene.CreateNode("Thing", parent);
        // Set after AddComponent has returned, yet Awake must see 7. Awake is therefore held back
        // until the factory is done, whereas a plain AddComponent on an active node runs it inside
        // the call.
        root->AddComponent<Authored>()->value = 7;
        return root;
    });
    Node* holder = world.scene.CreateNode("Holder");
    Node* made = world.scene.Instantiate("Units/Thing", holder);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), holder);
    EXPECT_EQ(made->GetComponent<Authored>()->seenInAwake, 7);
    EXPECT_TRUE(world.scene.Templates().Has("Units/Thing"));
    EXPECT_EQ(world.scene.Instantiate("Units/Missing"), nullptr);
}

TEST(SceneTransform, WorldValuesFollowTheParents) {
    TestWorld world;
    Node* parent = world.scene.CreateNode("P");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Node* child = world.scene.CreateNode("C", parent);
    child->SetLocalPosition({0, 0, 1});

    auto near = [](Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-4f; };
    // A child's local point is scaled first, then turned, then moved: (0, 0, 1) becomes (0, 0, 2),
    // is turned by 90 degrees about y and is shifted by 10 along x.
    const Vec3 expected = Vec3{10, 0, 0} + Quat::Euler(0, 90, 0) * Vec3{0, 0, 2};
    EXPECT_TRUE(near(child->Position(), expected));
    EXPECT_TRUE(near(parent->InverseTransformPoint(child->Position()), Vec3{0, 0, 1}));

    child->SetPosition({1, 2, 3});
    EXPECT_TRUE(near(child->Position(), Vec3{1, 2, 3}));

    // Re-parenting keeps the world placement unless asked not to.
    child->SetParent(nullptr);
    // Without a parent, local and world position are the same, so this shows the world placement
    // was kept. The child also joins the end of the root list.
    EXPECT_TRUE(near(child->LocalPosition(), Vec3{1, 2, 3}));
    EXPECT_EQ(world.scene.Roots().back(), child);
    child->SetParent(parent, false);
    // With false the local numbers stay and the world placement changes instead.
    EXPECT_TRUE(near(child->LocalPosition(), Vec3{1, 2, 3}));

    // The child is below the parent at this point, so the call would close a loop. It is refused
    // with one error and the parent stays a root.
    parent->SetParent(child);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(world.log.Count("cannot parent a node to itself or its descendant", LogLevel::Error), 1);
}

// Cached world values must equal those of a chain that never cached anything, bit for bit, after
// every kind of move above a node: its own, a parent's, a grandparent's, a change of parent.
TEST(SceneTransform, CachedWorldValuesFollowEveryMoveAbove) {
    TestWorld world;
    Node* root = world.scene.CreateNode("R");
    Node* mid = world.scene.CreateNode("M", root);
    Node* leaf = world.scene.CreateNode("L", mid);
    Node* other = world.scene.CreateNode("O");
    mid->SetLocalPosition({1, 2, 3});
    leaf->SetLocalPosition({0.5f, 0, -2});
    other->SetLocalPosition({-4, 1, 0});
    auto expectFresh = [&](const char* after) {
        // A copy of the chain, built now, has no cache to be stale.
        Node* parent = nullptr;
        std::vector<const Node*> chain;
        // Inserting at the front turns the walk from leaf to root into a list with the root first,
        // the order in which the copies have to be created.
        for (const Node* n = leaf; n; n = n->Parent()) chain.insert(chain.begin(), n);
        Node* fresh = nullptr;
        for (const Node* n : chain) {
            fresh = world.scene.CreateNode("copy", parent);
            // Only local values are copied; the world values of the copy are worked out from them
            // when they are read below.
            fresh->SetLocalPosition(n->LocalPosition());
            fresh->SetLocalRotation(n->LocalRotation());
            fresh->SetLocalScale(n->LocalScale());
            parent = fresh;
        }
        // Compared exactly and without a tolerance. These reads also fill the leaf's cache, so the
        // next move has cached values to make stale.
        EXPECT_EQ(leaf->Position(), fresh->Position()) << after;
        EXPECT_EQ(leaf->Rotation(), fresh->Rotation()) << after;
        EXPECT_EQ(leaf->LossyScale(), fresh->LossyScale()) << after;
        // The copy's root is the newest root and therefore the last one. Destroying it takes the
        // whole copied chain along and leaves the list as it was for the next call.
        world.scene.DestroyNow(world.scene.Roots().back());
    };
    expectFresh("first read");
    root->SetLocalRotation(Quat::Euler(0, 30, 0));
    expectFresh("root turned");
    mid->SetLocalScale({2, 1, 2});
    expectFresh("middle scaled");
    leaf->SetPosition({3, 3, 3});
    expectFresh("leaf placed");
    // Two moves at different levels with no read between them: the second finds the leaf stale
    // already and must not be lost.
    root->SetPosition({7, 0, -1});
    mid->SetLocalRotation(Quat::Euler(10, 0, 5));
    expectFresh("two moves between reads");
    // Keeps the world placement, so the middle node's local values change; the copy made next
    // follows the chain through the new parent.
    mid->SetParent(other);
    expectFresh("middle re-parented");
    // Shows that the leaf now follows its new ancestor: a stale mark has to travel down from here
    // as well.
    other->SetLocalPosition({0, 5, 0});
    expectFresh("new grandparent moved");
}

TEST(SceneTransform, AWatcherHearsOnceUntilThePlacementIsReadAgain) {
    struct Counter : TransformWatcher {
        int heard = 0;
        void OnWorldStale(Node&, uint32_t) override { ++heard; }
    } counter;
    TestWorld world;
    Node* parent = world.scene.CreateNode("P");
    Node* child = world.scene.CreateNode("C", parent);
    // Makes the child's world values current. Without this read they could be stale from the
    // start, and the first move would have nothing to report.
    child->Position();
    child->SetWatcher(&counter, 7);
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(counter.heard, 1) << "stale already: nothing new to tell";
    // Gives the result of the latest move and makes the values current again, so the next move is
    // heard.
    EXPECT_EQ(child->Position(), (Vec3{2, 0, 0}));
    parent->SetLocalPosition({3, 0, 0});
    child->SetParent(nullptr);
    // One from the first pair of moves, one for the move after the read, and one for the change of
    // parent, which has to work out the world placement in order to keep it.
    EXPECT_EQ(counter.heard, 3) << "a move after the read, and the change of parent";
    child->SetWatcher(nullptr, 0);
}

TEST(SceneTransform, SiblingOrder) {
    TestWorld world;
    Node* p = world.scene.CreateNode("P");
    Node* a = world.scene.CreateNode("a", p);
    Node* b = world.scene.CreateNode("b", p);
    Node* c = world.scene.CreateNode("c", p);
    // Moves c to the front and shifts the others back without changing their own order.
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->Children(), (std::vector<Node*>{c, a, b}));
    c->SetAsLastSibling();
    EXPECT_EQ(p->Children(), (std::vector<Node*>{a, b, c}));
    EXPECT_EQ(b->SiblingIndex(), 1);
    // An index past the last child gives null and is not an error.
    EXPECT_EQ(p->Child(5), nullptr);
}

TEST(SceneHandle, AnswersNullOnceTheObjectIsDestroyedOrFreed) {
    TestWorld world;
    Node* n = world.scene.CreateNode("N");
    auto* m = n->AddComponent<Marker>();
    Handle<Node> node(n);
    // A handle converts to one of a base type and still follows the same object: it turns null
    // together with the node's component.
    Handle<Component> asBase{Handle<Marker>(m)};
    Handle<Node> copy = node;
    EXPECT_TRUE(node && asBase && copy);
    EXPECT_EQ(node.Get(), n);
    world.scene.DestroyNow(n);
    EXPECT_FALSE(node);
    EXPECT_FALSE(asBase);
    // Two handles to the same lost node remain equal to each other.
    EXPECT_TRUE(node == copy);
    EXPECT_FALSE(Handle<Node>());
}

TEST(SceneTypeName, FullAndShortNames) {
    TestWorld world;
    auto* m = world.scene.CreateNode("N")->AddComponent<Marker>();
    EXPECT_EQ(TypeNameOf<Scene>(), "engine.Scene");
    EXPECT_EQ(WithoutNamespace("game.Grid"), "Grid");
    // A name without a dot comes back unchanged.
    EXPECT_EQ(WithoutNamespace("Grid"), "Grid");
    EXPECT_EQ(m->TypeNameWithoutNamespace(), "Marker");
}

TEST(SceneDestruction, TeardownRunsTheDisableAndDestroyHooksOfWhatIsLeft) {
    Journal journal;
    {
        TestWorld world;
        world.scene.CreateNode("N")->AddComponent<Recorder>(journal);
        Node* off = world.scene.CreateNode("Off");
        off->SetActive(false);
        off->AddComponent<Recorder>(journal);
        journal.clear();
    }
    // Off was inactive when its component was added, so Awake never ran there, and the disable and
    // destroy hooks are left out too.
    EXPECT_EQ(journal, (Journal{"N.OnDisable", "N.OnDestroy"})) << "a component never created gets no hooks";
    EXPECT_EQ(Scene::Current(), nullptr);
}

TEST(SceneRetire, IsDestroyForEveryoneElseButKeepsTheNodeForReuse) {
    Journal journal;
    {
        TestWorld world(TestWorld::kSeed, kStepFrame);
        Node* parent = world.scene.CreateNode("P");
        Node* shot = world.scene.CreateNode("S", parent);
        shot->AddComponent<Recorder>(journal);
        Node* model = world.scene.CreateNode("M", shot);
        model->AddComponent<Marker>();
        world.StepFrames(1);
        const Handle<Node> before(shot);
        const Handle<Node> modelBefore(model);
        const size_t nodes = world.scene.NodeCount();

        journal.clear();
        world.scene.Retire(shot);
        // To everyone else the node is gone at once, as after Destroy: its handles, its child's
        // handles, the parent's child list and the searches that include inactive nodes.
        EXPECT_FALSE(before);
        EXPECT_FALSE(modelBefore);
        EXPECT_EQ(parent->ChildCount(), 0);
        EXPECT_EQ(world.scene.FindComponent<Marker>(true), nullptr);
        // The node's OnDisable is still to come at the end of this frame, so it cannot be taken
        // back yet.
        EXPECT_FALSE(world.scene.Reuse(shot, parent)) << "not before its frame has ended";
        world.StepFrames(1);
        EXPECT_EQ(journal, (Journal{"S.OnDisable"})) << "disabled at the end of the frame, not destroyed";
        EXPECT_TRUE(world.scene.IsResting(shot));
        // Has no effect on a resting node, which still counts as one of the scene's nodes.
        world.scene.DestroyNow(shot);
        EXPECT_EQ(world.scene.NodeCount(), nodes) << "a resting node is kept";

        journal.clear();
        Node* other = world.scene.CreateNode("O");
        ASSERT_TRUE(world.scene.Reuse(shot, other));
        // Refused because the node is in use again; one retirement allows one reuse.
        EXPECT_FALSE(world.scene.Reuse(shot, other));
        EXPECT_FALSE(before) << "handles to the retired node stay null";
        // The old handle stays null while a new one to the same address works, so a handle depends
        // on more than the address.
        EXPECT_TRUE(Handle<Node>(shot));
        EXPECT_EQ(other->Children(), (std::vector<Node*>{shot}));
        // The child comes back with its node, although only the node itself was passed to Reuse.
        EXPECT_EQ(world.scene.FindComponent<Marker>()->node(), model);
        world.StepFrames(1);
        EXPECT_EQ(journal, (Journal{"S.OnEnable", "S.Start", "S.FixedUpdate", "S.Update", "S.LateUpdate"}))
            << "enabled and started again, not created again";

        // Retired again and left resting. The frame runs its OnDisable, which the clear removes,
        // so only OnDestroy is left for the end of the scene.
        world.scene.Retire(shot);
        world.StepFrames(1);
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"S.OnDestroy"})) << "a node still resting ends with the scene";
}

// A node that comes back from retirement must run in the frame's order exactly where a new node
// made at that moment runs: after the components enabled in the same frame that had started
// before, since it starts only on the next frame.
TEST(SceneRetire, AReusedNodeTakesTheUpdateOrderOfANewOne) {
    Journal made[2];
    // The same script runs twice, once making a new node and once reusing the retired one. The
    // flag also serves as the index into the two journals.
    for (const bool reuse : {false, true}) {
        Journal journal;
        TestWorld world(TestWorld::kSeed, kStepFrame);
        auto* spawner = world.scene.CreateNode("A")->AddComponent<Recorder>(journal);
        auto* late = world.scene.CreateNode("D")->AddComponent<Recorder>(journal);
        Node* resting = world.scene.CreateNode("S");
        resting->AddComponent<Recorder>(journal);
        world.StepFrames(1);
        // D has already started and is only disabled; when enabled again it can run in the same
        // frame, whereas S must wait for its Start.
        late->SetEnabled(false);
        world.scene.Retire(resting);
        // Lets the retired node come to rest; Reuse would refuse it before the end of its frame.
        world.StepFrames(1);

        spawner->onUpdate = [&, reuse] {
            if (reuse)
                EXPECT_TRUE(world.scene.Reuse(resting, nullptr));
            else
                world.scene.CreateNode("S")->AddComponent<Recorder>(journal);
            // S is enabled first and D second, yet D must run ahead of S from then on: it gets
            // LateUpdate in this very frame, and S joins only after its Start.
            late->SetEnabled(true);
            spawner->onUpdate = nullptr;
        };
        journal.clear();
        world.StepFrames(2);
        made[reuse] = journal;
    }
    // The one difference allowed: a new node is created, while a reused one was created long
    // before.
    std::erase(made[false], "S.Awake");
    EXPECT_EQ(made[true], (Journal{"A.FixedUpdate", "A.Update", "S.OnEnable", "D.OnEnable", "A.LateUpdate",
                                   "D.LateUpdate", "S.Start", "A.FixedUpdate", "D.FixedUpdate", "S.FixedUpdate",
                                   "A.Update", "D.Update", "S.Update", "A.LateUpdate", "D.LateUpdate",
                                   "S.LateUpdate"}));
    EXPECT_EQ(made[false], made[true]);
}

// A component class that comes and goes takes the memory its last object left; the object made
// there must be a new one in every way.
TEST(SceneKeptStorage, AComponentInTheLastOnesMemoryIsANewOne) {
    // KeptStorage takes the class itself as its parameter, so the kept memory belongs to this one
    // type. The inherited constructor passes the journal on to Recorder.
    struct Kept : Recorder, KeptStorage<Kept> {
        using Recorder::Recorder;
        int value = 0;
    };
    Journal journal;
    TestWorld world(TestWorld::kSeed, kStepFrame);
    Node* node = world.scene.CreateNode("N");
    auto* adder = world.scene.CreateNode("A")->AddComponent<Recorder>(journal);
    world.StepFrames(1);
    Journal runs[2];
    // Addresses for comparison only; by the end both objects are gone, so they must not be
    // followed.
    const Kept* places[2] = {};
    Handle<Kept> first;
    for (int run = 0; run < 2; ++run) {
        Kept* kept = nullptr;
        // Added from A's Update in both runs, at the same point of a frame, so the two journals
        // can be compared entry by entry.
        adder->onUpdate = [&] {
            kept = node->AddComponent<Kept>(journal);
            adder->onUpdate = nullptr;
        };
        journal.clear();
        // One frame adds the component, and the next one starts it and gives it its first full set
        // of hooks.
        world.StepFrames(2);
        ASSERT_TRUE(kept);
        places[run] = kept;
        EXPECT_EQ(kept->value, 0) << "made afresh";
        EXPECT_EQ(node->GetComponent<Kept>(), kept);
        // Leaves a mark in the memory: if the second object kept anything of the first, its value
        // would be 7 and not 0.
        kept->value = 7;
        if (run == 0) first = kept;
        world.scene.Destroy(kept);
        // The teardown at the end of this frame releases the memory, and it has to happen before
        // the next run adds its component. The frame also puts the third set of A's hooks, then
        // N's last two, into the journal.
        world.StepFrames(1);
        runs[run] = journal;
    }
    EXPECT_EQ(places[1], places[0]) << "the memory is reused";
    EXPECT_FALSE(first) << "a handle to the removed one stays null";
    EXPECT_EQ(runs[0], (Journal{"A.FixedUpdate", "A.Update", "N.Awake", "N.OnEnable", "A.LateUpdate",
                                "N.Start", "A.FixedUpdate", "N.FixedUpdate", "A.Update", "N.Update",
                                "A.LateUpdate", "N.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                "N.OnDisable", "N.OnDestroy"}));
    EXPECT_EQ(runs[1], runs[0]) << "the hooks of a new component, in its order";
}
