/*
 * Loads JSON templates from the test assets, builds objects from them, and checks refinement of a
 * base template, reference resolution, fault reporting and the template cache. Resources::load
 * gives a Prefab handle that tests false on failure, Resources::instantiate clones it into the
 * world, and ObjectBuilder builds straight from JSON nodes. Faults are seen through Log: drain()
 * hands over the lines gathered so far and empties the log, so a test reads just what its own
 * calls logged. The last test covers the splitting of colour markup into text runs and needs no
 * world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/assets.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/prefab.h"
#include "platform/object/rect_transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "probe.h"

namespace {
// Roots the assets in the test folder, so paths such as "ui/Base" name the templates kept there.
class TemplateTest : public AssetsWorldTest {
protected:
    TemplateTest() : AssetsWorldTest(SWATTER_TEST_ASSETS) {}
};

TEST_F(TemplateTest, DerivedTemplateRefinesItsBaseAndResolvesReferences) {
    Prefab p = Resources::load("ui/Derived");
    ASSERT_TRUE(p);
    GameObject* parent = world.createObject("Layer");
    parent->rect().anchoredPosition = {100, 0};
    GameObject* go = Resources::instantiate(p, parent);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Derived");
    EXPECT_EQ(go->parent(), parent);
    auto* probe = go->getComponent<Probe>();
    EXPECT_EQ(probe->mTag, "base");  // kept from the base
    EXPECT_EQ(probe->inValue, 7);    // refined
    ASSERT_EQ(go->childCount(), 3u);
    EXPECT_EQ(go->child(0)->name, "Label");
    EXPECT_EQ(go->child(0)->rect().anchoredPosition, (Vec2{0, 20}));
    EXPECT_EQ(go->child(2)->name, "Extra");
    // The reference must land on the clone's own Label child. A pointer kept from the template
    // would name a different Probe.
    EXPECT_EQ(probe->mOther, go->child(0)->getComponent<Probe>());
    // The clone keeps its local layout under the parent.
    EXPECT_EQ(go->rect().sizeDelta, (Vec2{200, 100}));
    // The parent stands at 100 layout units and the clone comes out at 1.0 in world space, so
    // world positions are layout units divided by 100.
    EXPECT_NEAR(go->rect().worldPosition().x, 1.0f, 1e-5);
    EXPECT_TRUE(Log::drain().empty());
}

TEST_F(TemplateTest, NamedListItemsRefineTheBaseItemsOfTheSameName) {
    GameObject* go = Resources::instantiate(Resources::load("ui/AnimDerived"), nullptr);
    ASSERT_NE(go, nullptr);
    const auto& anims = go->getComponent<SkeletonAnimation>()->animations;
    std::vector<std::string> names;
    for (const AnimClip& a : anims) names.push_back(a.name);
    // Base items keep their place; a new name comes last.
    ASSERT_EQ(names, (std::vector<std::string>{"walk", "hop", "die", "spin"}));
    // Turns a clip's sprites into their paths, so a failed comparison prints file names.
    auto frames = [](const AnimClip& a) {
        std::vector<std::string> out;
        for (const Sprite& s : a.frames) out.push_back(s.path());
        return out;
    };
    // The indices below rest on the name order asserted above: 0 walk, 1 hop, 2 die, 3 spin. That
    // assertion stops the test on a mismatch, so no index runs past the end.
    EXPECT_EQ(frames(anims[0]), std::vector<std::string>{"art/bugs/bug0.svg"});
    EXPECT_EQ(anims[0].fps, 8);
    // "hop" takes the derived frames and keeps the base's rate and keys.
    EXPECT_EQ(frames(anims[1]), (std::vector<std::string>{"art/bugs/bug1.svg", "art/bugs/bug1_b.svg"}));
    EXPECT_EQ(anims[1].fps, 10);
    ASSERT_EQ(anims[1].keys.size(), 2u);
    EXPECT_EQ(anims[1].keys[1].scale, 1.2f);
    EXPECT_EQ(anims[2].duration, 1);
    EXPECT_EQ(anims[3].fps, 4);
    EXPECT_EQ(go->getComponent<SkeletonAnimation>()->defaultAnimation, "walk");
    EXPECT_EQ(go->getComponent<Probe>()->arrList, std::vector<int>{9});  // a list of numbers replaces
    EXPECT_TRUE(Log::drain().empty());
}

// Puts each pair of values into the same component field and merges the second node into the first
// in place. Lists merge item by item when each item on both sides has a text name; otherwise the
// derived value takes the place of the base's.
TEST(TemplateMerge, OnlyListsOfNamedItemsOnBothSidesMergeByName) {
    struct Case {
        const char* base;
        const char* over;
        const char* want;
    };
    // In the second row the derived list names b before a, yet a comes first in the result: base
    // items hold their places and new names are appended. One unnamed item, or a name that is a
    // number, is enough to replace the whole list. An empty list clears the base's, and a plain
    // object is replaced whole, losing its x.
    const Case cases[] = {
        {R"([{"name":"a","x":1,"y":2},{"name":"b"}])", R"([{"name":"a","y":3}])", R"([{"name":"a","x":1,"y":3},{"name":"b"}])"},
        {R"([{"name":"a"}])", R"([{"name":"b","x":1},{"name":"a","x":2}])", R"([{"name":"a","x":2},{"name":"b","x":1}])"},
        // Anything else replaces the base's list.
        {R"([{"t":0},{"t":1}])", R"([{"t":5}])", R"([{"t":5}])"},
        {R"([{"name":"a","x":1},{"name":"b"}])", R"([{"name":"a","x":2},{"x":3}])", R"([{"name":"a","x":2},{"x":3}])"},
        {R"([{"name":"a"}])", R"([{"name":1}])", R"([{"name":1}])"},
        {R"(["a","b"])", R"([{"name":"a"}])", R"([{"name":"a"}])"},
        {R"([{"name":"a"}])", R"([])", R"([])"},
        {R"({"name":"a","x":1})", R"({"name":"a"})", R"({"name":"a"})"},
    };
    for (const Case& c : cases) {
        // The sibling g is absent from the derived node, so it must come through the merge
        // untouched.
        Json into = jsonOf(R"({"components":{"C":{"f":null,"g":1}}})");
        into["components"]["C"]["f"] = jsonOf(c.base);
        Json over = jsonOf(R"({"components":{"C":{}}})");
        over["components"]["C"]["f"] = jsonOf(c.over);
        Resources::mergeNode(into, over);
        EXPECT_EQ(into["components"]["C"]["f"], jsonOf(c.want)) << c.base << " + " << c.over;
        EXPECT_EQ(into["components"]["C"]["g"], 1);
    }
}

// A derived template drops a base's component with "Name": null; its
// children and the base template keep theirs.
TEST_F(TemplateTest, ANullComponentDropsTheBasesComponent) {
    ObjectBuilder b("test.json");
    const auto roots = b.buildMany(jsonOf(R"([{"name": "A", "base": "ui/Derived", "components": {"Probe": null}},
        {"name": "B", "base": "ui/Derived", "components": {"Image": null, "Probe": {"inValue": 3}}}])"),
                                   nullptr);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->getComponent<Probe>(), nullptr);
    ASSERT_EQ(roots[0]->childCount(), 3u);
    // The null applies to the root's own Probe; the one on the Label child has to survive.
    ASSERT_NE(roots[0]->child(0)->getComponent<Probe>(), nullptr);
    EXPECT_EQ(roots[0]->child(0)->getComponent<Probe>()->mTag, "label");
    // Dropping what the base does not have changes nothing.
    ASSERT_NE(roots[1]->getComponent<Probe>(), nullptr);
    EXPECT_EQ(roots[1]->getComponent<Probe>()->inValue, 3);
    EXPECT_EQ(roots[1]->getComponent<Image>(), nullptr);
    // Instantiates the template afresh to show that the null removed the component from the built
    // object and not from the shared template.
    GameObject* again = Resources::instantiate(Resources::load("ui/Derived"), nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getComponent<Probe>(), nullptr);
    EXPECT_TRUE(Log::drain().empty());
}

// Both copies contain objects of the same names, so a reference resolved by name across the whole
// scene would send both to one copy. Each must be resolved within its own template instance first.
TEST_F(TemplateTest, ReferencesInsideATemplateStayInsideEachCopy) {
    ObjectBuilder b("scene");
    const auto roots = b.buildMany(jsonOf(R"([{"name":"First","base":"ui/Box"},{"name":"Second","base":"ui/Box"},
        {"name":"Outside","components":{"Probe":{"mOther":"Second"}}}])"),
                                   nullptr);
    ASSERT_EQ(roots.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        Probe* p = roots[i]->getComponent<Probe>();
        ASSERT_NE(p->mOther, nullptr);
        // The referenced object sits two levels below the template's root, hence the two parent()
        // steps back to the copy.
        EXPECT_EQ(p->mOther->gameObject()->parent()->parent(), roots[i]) << roots[i]->name;
    }
    // A node outside a template can still name another root of the same build.
    EXPECT_EQ(roots[2]->getComponent<Probe>()->mOther->gameObject(), roots[1]);
    EXPECT_TRUE(Log::drain().empty());
}

// Each of the three calls logs one line, the instantiation of an empty Prefab included, and the
// lines come in call order.
TEST_F(TemplateTest, MissingTemplateYieldsNothingWithALogLine) {
    EXPECT_FALSE(Resources::load("P/OI99"));
    EXPECT_FALSE(Resources::load("../scenes/SceneA"));
    EXPECT_EQ(Resources::instantiate(Prefab(), nullptr), nullptr);
    const auto lines = Log::drain();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("P/OI99"), std::string::npos);
}

// Loading gives an empty handle in both cases. The first message carries the file and the byte
// position; the second reports nesting beyond the allowed depth, so loading ends instead of
// recursing on.
TEST_F(TemplateTest, MalformedTemplateNamesTheFileAndThePlace) {
    EXPECT_FALSE(Resources::load("ui/Broken"));
    EXPECT_FALSE(Resources::load("ui/Loop"));
    const auto lines = Log::drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("templates/ui/Broken.json: malformed JSON at byte"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("too deeply"), std::string::npos) << lines[1];
}

// A fault costs just the part it concerns: the unknown component is left out, inValue stays 0, and
// mSpeed from the same Probe is still applied.
TEST_F(TemplateTest, FaultyFieldsAreLoggedAndTheRestStillBuilds) {
    GameObject* go = Resources::instantiate(Resources::load("ui/Faulty"), nullptr);
    ASSERT_NE(go, nullptr);
    auto* probe = go->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->mSpeed, 2.0f);
    EXPECT_EQ(probe->inValue, 0);
    const auto lines = Log::drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("unknown component NoSuchThing"), std::string::npos);
    // Both Probe faults are expected in lines[1], since the field faults of one component are
    // gathered into a single log line.
    EXPECT_NE(lines[1].find("Probe.inValue: expected an integer"), std::string::npos);
    EXPECT_NE(lines[1].find("Probe.nope: no such field"), std::string::npos);
}

// Data of the wrong shape is a logged fault with its file and place, never an
// abort; paths that leave the assets folder are refused.
TEST_F(TemplateTest, BadlyShapedNodesAndPathsOutsideTheAssetsAreLoggedFaults) {
    struct Case {
        const char* nodes;
        const char* fault;
    };
    // Each row pairs a list of nodes with a piece of the message it must cause. Some rows hold a
    // second fault or a good node beside the bad one, so building has to carry on past the first
    // problem.
    const Case cases[] = {
        {R"([{"name": 7, "components": {"Probe": {}}}])", "name must be text"},
        {R"([3, {"name": "Fine"}])", "must be a JSON object"},
        {R"([{"name": "A", "children": [5, {"name": 1}]}])", "must be a JSON object"},
        {R"([{"name": "A", "children": {"name": "B"}}])", "must be a list"},
        {R"([{"name": "A", "base": "../scenes/SceneA"}])", "leads outside"},
        {R"([{"name": "A", "base": "/etc/passwd"}])", "leads outside"},
        {R"([{"name": "A", "base": 12}])", "must be a template path"},
        {R"([{"name": "A", "components": {"Image": {"sprite": "../../etc/passwd"}}}])", "inside the assets folder"},
        {R"([{"name": "A", "components": {"Image": {"sprite": "/etc/passwd"}}}])", "inside the assets folder"},
        {R"([{"name": "A", "base": "ui/Base", "children": [7]}])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        // Discards what is left in the log, so a row can't pass on a line from an earlier one.
        Log::drain();
        ObjectBuilder b("test.json");
        b.buildMany(jsonOf(c.nodes), nullptr);
        const auto lines = Log::drain();
        // Looks through the lines because a row may log more than one. The match must start with
        // the builder's source name, which shows that the fault is tied to its file.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find("test.json") == 0 && l.find(c.fault) != l.npos; }))
            << c.nodes << " -> " << (lines.empty() ? "(no line)" : lines[0]);
        // Removes whatever the row managed to build before the next row starts.
        world.clearScene();
    }
    EXPECT_FALSE(Resources::load("/etc/passwd"));
}

TEST_F(TemplateTest, UnusedTemplatesAreReleased) {
    {
        // Both handles live to the end of the block, the one named dropped as well, so the first
        // unload must keep both templates.
        Prefab held = Resources::load("ui/Base");
        Prefab dropped = Resources::load("ui/Derived");
        (void)dropped;
        Resources::unloadUnusedAssets();
        EXPECT_EQ(Resources::cachedTemplates(), 2u);
    }
    // The new handle is taken before the unload, which keeps ui/Base in use. With no handle left
    // on ui/Derived, the cached count falls from 2 to 1.
    Prefab again = Resources::load("ui/Base");
    Resources::unloadUnusedAssets();
    EXPECT_EQ(Resources::cachedTemplates(), 1u);
}

TEST(RichText, ColourMarkupSplitsIntoRuns) {
    const Color white{1, 1, 1, 1};
    auto spans = parseRichText("<color=green>3</color> left", white);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "3");
    // The named green is the web colour with a green part of 128, not the full 255.
    EXPECT_NEAR(spans[0].color.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(spans[1].text, " left");
    EXPECT_EQ(spans[1].color, white);

    // Colours nest: the runs are a, b, c, d and e, and closing the blue run returns to the
    // enclosing red for d, not to the default white.
    spans = parseRichText("a<color=#ff0000>b<color=blue>c</color>d</color>e", white);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[3].text, "d");
    EXPECT_EQ(spans[3].color, (Color{1, 0, 0, 1}));

    // The bold tags vanish and leave their text behind, while a colour that can't be read stays as
    // written. Neither changes the colour, so the result is one run.
    spans = parseRichText("x < y <b>bold</b> <color=nope>z", white);  // unknown markup stays text
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "x < y bold <color=nope>z");
}
}  // namespace
