#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log.h"
#include "platform/assets.h"
#include "platform/object/invoke.h"
#include "platform/object/type_ops.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "probe.h"

namespace {
namespace fs = std::filesystem;

// Every template and scene the game ships builds without a single fault:
// no unknown component, field, template, picture, sound or object reference.
class ContentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Assets::setRoot(SWATTER_DEFAULT_ASSETS);
        Log::setQuiet(true);
        Log::drain();
    }
    void TearDown() override {
        Log::setQuiet(false);
        WorldTest::TearDown();
    }
    static std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> out;
        const fs::path root = fs::path(SWATTER_DEFAULT_ASSETS) / folder;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".json")
                out.push_back(fs::relative(e.path(), root).replace_extension("").string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Build-time faults name their data file; runtime lines (a missing level's notice) do not matter here.
    static std::vector<std::string> faults() {
        std::vector<std::string> out;
        for (const std::string& line : Log::drain())
            if (line.find(".json") != std::string::npos || line.find("no template") != std::string::npos ||
                line.find("cannot") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(ContentTest, EveryTemplateBuilds) {
    const auto templates = files("templates");
    ASSERT_GT(templates.size(), 50u);
    for (const std::string& path : templates) {
        Prefab p = Resources::load(path);
        ASSERT_TRUE(p) << path;
        GameObject* go = Resources::instantiate(p, nullptr);
        EXPECT_NE(go, nullptr) << path;
        EXPECT_EQ(faults(), std::vector<std::string>{}) << path;
        world.destroy(go);
        world.flushDestroyed();
    }
}

TEST_F(ContentTest, EverySceneLoads) {
    for (const std::string& name : files("scenes")) {
        EXPECT_TRUE(SceneManager::loadNow(name)) << name;
        EXPECT_EQ(faults(), std::vector<std::string>{}) << name;
    }
    world.clearScene();
}

TEST_F(ContentTest, EveryRegisteredComponentIsCreatableAndPrintable) {
    GameObject* go = world.createObject("host");
    go->setActive(false);  // fields and printing only: no lifecycle
    for (const ClassInfo* info : ClassRegistry::all()) {
        if (!info->create || info->name == "RectTransform") continue;
        Component* c = go->addComponent(*info);
        ASSERT_NE(c, nullptr) << info->name;
        const Json j = componentToJson(c);
        for (const FieldInfo& f : info->fields) EXPECT_TRUE(j.contains(f.name)) << info->name << "." << f.name;
        EXPECT_EQ(&c->classInfo(), info);
    }
}
}  // namespace
