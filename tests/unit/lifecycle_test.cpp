/*
 * Pins down when components are called and when objects go away: waking and enabling happen at
 * creation or first activation, while start, update and late update belong to the frame.
 * Destroying takes an object out of searches at once, but its memory is freed at the end of the
 * frame or by flushDestroyed(). Small components defined here act from inside their own update or
 * awake, because the order matters most while the world is being walked. Probe instances append
 * their calls to one shared list, which the tests compare or count and clear between steps.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/assets.h"
#include "platform/object/describe.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/scene_manager.h"
#include "probe.h"

namespace {
using Events = std::vector<std::string>;

// Destroys another object from its update, as a level runner removes dead bugs.
class Destroyer : public Component {
    COMPONENT(Destroyer)
public:
    GameObject* mVictim = nullptr;

protected:
    void update() override {
        if (mVictim) gameObject()->world()->destroy(mVictim);
        // Cleared at once, so the destruction is asked for a single time and later updates do
        // nothing.
        mVictim = nullptr;
    }
};
REGISTER_COMPONENT(Destroyer);

void Destroyer::describe(Describer<Destroyer>& d) {
    DESCRIBE_FIELDS(d, mVictim);
}

// Moves another object to the first place among its siblings from its update.
class Reorder : public Component {
    COMPONENT(Reorder)
public:
    GameObject* mTarget = nullptr;

protected:
    void update() override {
        if (mTarget) mTarget->setAsFirstSibling();
    }
};
REGISTER_COMPONENT(Reorder);

void Reorder::describe(Describer<Reorder>& d) {
    DESCRIBE_FIELDS(d, mTarget);
}

// A long-lived controller: the first one registers and survives scene loads,
// a later copy destroys its own object at once.
class Keeper : public Component {
    COMPONENT(Keeper)
public:
    static Keeper* mIns;
    int inLoads = 0;

protected:
    void awake() override {
        if (mIns) {
            // The duplicate must return before the lines below, or it would replace the registered
            // instance with an object that is about to go.
            gameObject()->world()->destroy(gameObject());
            return;
        }
        mIns = this;
        // Without this the registered object would go with its scene, and the next load would not
        // find a survivor.
        gameObject()->dontDestroyOnLoad();
    }
};
Keeper* Keeper::mIns = nullptr;
REGISTER_COMPONENT(Keeper);

void Keeper::describe(Describer<Keeper>& d) {
    d.instance("mIns", &Keeper::mIns);
    DESCRIBE_FIELDS(d, inLoads);
}

// Asks for a scene from its update, as a scene button does, and notes the
// scene its after-all update still sees.
class SceneAsker : public Component {
    COMPONENT(SceneAsker)
public:
    std::string mScene;
    std::string mSeenLate;

protected:
    // The request is only noted during the frame; the load follows after lateUpdate(), which
    // therefore still records the old scene.
    void update() override { SceneManager::loadScene(mScene); }
    void lateUpdate() override { mSeenLate = SceneManager::activeScene(); }
};
REGISTER_COMPONENT(SceneAsker);

void SceneAsker::describe(Describer<SceneAsker>& d) {
    DESCRIBE_FIELDS(d, mScene, mSeenLate);
}

class LifecycleTest : public WorldTest {};

TEST_F(LifecycleTest, CloneRunsAwakeAndEnableBeforeReturningAndStartBeforeFirstUpdate) {
    ObjectBuilder b("test");
    GameObject* a = b.buildOne(jsonOf(R"({"name":"A","components":{"Probe":{"mTag":"a"}},
        "children":[{"name":"B","components":{"Probe":{"mTag":"b"}}}]})"),
                               nullptr);
    // Parents come before children, and each component is enabled right after it wakes, before the
    // next one wakes. No start appears yet, which leaves the caller time to set fields.
    EXPECT_EQ(probeEvents(), (Events{"a:awake", "a:enable", "b:awake", "b:enable"}));
    // The cloner sets fields between the clone and the first start.
    a->getComponent<Probe>()->inValue = 5;
    probeEvents().clear();
    frame();
    // The frame makes three passes over the tree: all starts, then all updates, then all late
    // updates. A component can thus count on its neighbours having started before its first
    // update.
    EXPECT_EQ(probeEvents(), (Events{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
    probeEvents().clear();
    frame();
    EXPECT_EQ(probeEvents(), (Events{"a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndTogglesEnable) {
    ObjectBuilder b("test");
    GameObject* go = b.buildOne(jsonOf(R"({"name":"P","active":false,"components":{"Probe":{"mTag":"p"}}})"), nullptr);
    // A frame passes while the object is inactive to show that it receives no call at all, not
    // even awake.
    frame();
    EXPECT_TRUE(probeEvents().empty());
    go->setActive(true);
    EXPECT_EQ(probeEvents(), (Events{"p:awake", "p:enable"}));
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(probeEvents(), (Events{"p:awake", "p:enable", "p:disable", "p:enable"}));
    probeEvents().clear();
    frame();
    // Being enabled twice before the frame still leads to a single start, and awake is not
    // repeated.
    EXPECT_EQ(probeEvents(), (Events{"p:start", "p:update", "p:late"}));
}

TEST_F(LifecycleTest, StartSeesObjectHiddenByItselfAndNoUpdateFollows) {
    Probe* p = probe("panel");
    // Makes the probe deactivate its object in its start. The disable follows within that same
    // call, and the object then drops out of the update and late passes of that very frame.
    p->isHideOnStart = true;
    probeEvents().clear();
    frame();
    EXPECT_EQ(probeEvents(), (Events{"panel:start", "panel:disable"}));
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(LifecycleTest, DestroyDuringUpdateWalkSkipsVictimAndFreesItAfterTheFrame) {
    // Created first so that it is updated before the victim; in the other order the victim would
    // already have had its update.
    GameObject* killer = world.createObject("killer");
    auto* d = killer->addComponent<Destroyer>();
    Probe* victim = probe("victim");
    victim->mTag = "victim";
    GameObject* child = world.createObject("child", victim->gameObject());
    child->addComponent<Probe>()->mTag = "child";
    d->mVictim = victim->gameObject();
    frame();  // starts run, then the walk destroys the victim before its update
    const Events& e = probeEvents();
    EXPECT_EQ(std::count(e.begin(), e.end(), "victim:update"), 0);
    EXPECT_EQ(std::count(e.begin(), e.end(), "victim:destroy"), 1);
    EXPECT_EQ(std::count(e.begin(), e.end(), "child:destroy"), 1);
    // Only the killer is left: the child went with its parent without being destroyed by name.
    EXPECT_EQ(world.rootCount(), 1u);
    EXPECT_EQ(world.find("child", true), nullptr);
}

TEST_F(LifecycleTest, ChildAndParentDestroyedTogetherTearDownOnce) {
    Probe* parent = probe("parent");
    Probe* child = probe("child", parent->gameObject());
    child->mTag = "child";
    // The child is asked for first on its own and then again through its parent. Both requests are
    // pending at the flush, yet disable and destroy must each be reported once.
    world.destroy(child->gameObject());
    world.destroy(parent->gameObject());
    world.flushDestroyed();
    const Events& e = probeEvents();
    EXPECT_EQ(std::count(e.begin(), e.end(), "child:destroy"), 1);
    EXPECT_EQ(std::count(e.begin(), e.end(), "child:disable"), 1);
    EXPECT_EQ(world.rootCount(), 0u);
}

TEST_F(LifecycleTest, FindsByTagAndNameFollowTreeOrderAndActiveFlags) {
    ObjectBuilder b("test");
    b.buildMany(jsonOf(R"([
        {"name":"A","children":[{"name":"Hidden","tag":"UIParTile","active":false},{"name":"Mark","tag":"UIParTile"}]},
        {"name":"B","tag":"UIParTile","children":[{"name":"Mark"}]}])"),
                nullptr);
    // Hidden comes first in the tree but is inactive, so the plain search passes over it and takes
    // Mark under A; asking for inactive objects too brings Hidden back. The two active matches are
    // that Mark and B.
    EXPECT_EQ(world.findWithTag("UIParTile")->name, "Mark");
    EXPECT_EQ(world.findWithTag("UIParTile", true)->name, "Hidden");
    EXPECT_EQ(world.findAllWithTag("UIParTile").size(), 2u);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_NE(world.find("Hidden", true), nullptr);
    // A path picks the Mark below B, while the bare name gives the first one in tree order, below
    // A.
    EXPECT_EQ(world.find("B/Mark")->parent()->name, "B");
    EXPECT_EQ(world.find("Mark")->parent()->name, "A");
    EXPECT_EQ(world.findWithTag("nothing"), nullptr);
}

TEST_F(LifecycleTest, ReferencesToWhatIsDestroyedReadNullAfterwards) {
    Probe* keeper = probe("keeper");
    Probe* gone = probe("gone");
    Destroyer* d = world.createObject("d")->addComponent<Destroyer>();
    // This points to a component and not to the destroyed object, so the clearing has to reach
    // references to parts of the object as well.
    keeper->mOther = gone;
    Probe::mIns = gone;  // a static instance: nothing in Probe clears it
    d->mVictim = gone->gameObject();
    frame();  // the destroyer's update destroys it, the frame's end frees it
    EXPECT_EQ(keeper->mOther, nullptr);
    EXPECT_EQ(Probe::mIns, nullptr);
}

TEST(WorldEndTest, AWorldThatGoesTearsDownEveryObjectAndClearsStaticInstances) {
    // The event list outlives any world and no fixture empties it here, so calls left over from an
    // earlier test would spoil the comparison.
    probeEvents().clear();
    {
        // The inner block ends the world while the test goes on, so the teardown calls and the
        // cleared static can be checked afterwards.
        World world;
        Probe* p = world.createObject("p")->addComponent<Probe>();
        Probe::mIns = p;
    }
    EXPECT_EQ(probeEvents(), (Events{"p:awake", "p:enable", "p:disable", "p:destroy"}));
    EXPECT_EQ(Probe::mIns, nullptr);
}

TEST_F(LifecycleTest, DestroyedObjectIsSkippedByFindsAtOnce) {
    Probe* p = probe("gone");
    world.destroy(p->gameObject());
    EXPECT_EQ(world.find("gone", true), nullptr);
    // The component may still be read here because the memory is kept until the flush; after the
    // next line the pointer must not be used.
    EXPECT_TRUE(p->isDestroyed());
    world.flushDestroyed();
    EXPECT_EQ(world.rootCount(), 0u);
}

TEST_F(LifecycleTest, MoveToFirstSiblingDuringWalkUpdatesEachObjectOnce) {
    GameObject* parent = world.createObject("parent");
    std::vector<Probe*> kids;
    for (const char* n : {"k1", "k2", "k3"}) kids.push_back(probe(n, parent));
    for (Probe* k : kids) k->mTag = k->objectName();
    // k1's update moves k3 to the front while the walk is under way.
    auto* r = kids[0]->gameObject()->addComponent<Reorder>();
    r->mTarget = kids[2]->gameObject();
    frame();
    probeEvents().clear();
    frame();
    EXPECT_EQ(parent->child(0)->name, "k3");
    const Events& e = probeEvents();
    for (const char* n : {"k1:update", "k2:update", "k3:update"}) EXPECT_EQ(std::count(e.begin(), e.end(), n), 1) << n;
}

class SceneLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Points scene names at the test assets, after the base fixture has done its own setup.
        Assets::setRoot(SWATTER_TEST_ASSETS);
    }
};

TEST_F(SceneLoadTest, LongLivedControllerSurvivesAndItsDuplicateDestroysItselfAtOnce) {
    ASSERT_TRUE(SceneManager::loadNow("SceneA"));
    Keeper* first = Keeper::mIns;
    ASSERT_NE(first, nullptr);
    // A mark that only this instance carries: if a fresh copy took over on the second visit to
    // SceneA, it would read 0.
    first->inLoads = 42;
    frame();
    ASSERT_TRUE(SceneManager::loadNow("SceneB"));
    frame();
    EXPECT_EQ(Keeper::mIns, first);
    EXPECT_NE(world.find("Thing"), nullptr);
    EXPECT_EQ(world.find("Thing")->getComponent<Probe>()->mTag, "thing-b");

    // Emptied so that the count at the end covers the second visit alone; the first one may wake
    // the controller's probe normally.
    probeEvents().clear();
    ASSERT_TRUE(SceneManager::loadNow("SceneA"));
    frame();
    EXPECT_EQ(Keeper::mIns, first);
    EXPECT_EQ(first->inLoads, 42);
    int controllers = 0;
    world.forEachObject([&](GameObject* go) { controllers += go->name == "Controller"; });
    EXPECT_EQ(controllers, 1);
    // The duplicate's other component never woke: its object went at once.
    const Events& e = probeEvents();
    EXPECT_EQ(std::count(e.begin(), e.end(), "controller-probe:awake"), 0);
}

TEST_F(SceneLoadTest, UnknownOrMalformedSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(SceneManager::loadNow("SceneB"));
    Log::setQuiet(true);
    // Drops older lines, so that the three expected below belong to the three refused loads, one
    // each and in the order of the calls.
    Log::drain();
    EXPECT_FALSE(SceneManager::loadNow("NoSuchScene"));
    EXPECT_FALSE(SceneManager::loadNow("SceneBad"));
    EXPECT_FALSE(SceneManager::loadNow("../SceneB"));
    // Switched back before the assertions, since a failing ASSERT leaves the test at once and
    // would keep the log quiet for later tests.
    Log::setQuiet(false);
    const auto lines = Log::drain();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("scenes/SceneBad.json"), std::string::npos);
    EXPECT_NE(world.find("Thing"), nullptr);
    EXPECT_EQ(SceneManager::activeScene(), "SceneB");
}

TEST_F(SceneLoadTest, LoadRequestedInsideAFrameWaitsForItsEnd) {
    ASSERT_TRUE(SceneManager::loadNow("SceneB"));
    GameObject* go = world.createObject("Asker");
    // The asker has to outlive the load it requests; otherwise it would go with SceneB and its
    // note could not be read after the frame.
    go->dontDestroyOnLoad();
    auto* asker = go->addComponent<SceneAsker>();
    asker->mScene = "SceneA";
    frame();
    EXPECT_EQ(asker->mSeenLate, "SceneB");  // the frame finished in the old scene
    EXPECT_EQ(SceneManager::activeScene(), "SceneA");
}
}  // namespace
