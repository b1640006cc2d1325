#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/object/class_info.h"

namespace {
namespace fs = std::filesystem;

// The component classes the game's sources declare: every class that says
// COMPONENT(Name), and every class deriving from one of those.
struct DeclaredClasses {
    std::set<std::string> described;           // say COMPONENT(Name)
    std::map<std::string, std::string> bases;  // class -> its first public base
};

DeclaredClasses scanSources(const fs::path& root) {
    static const std::regex kDescribed(R"(^\s*COMPONENT\((\w+)\))");
    static const std::regex kClass(R"(^\s*(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    DeclaredClasses out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, kDescribed)) out.described.insert(m[1]);
            else if (std::regex_search(line, m, kClass)) out.bases[m[1]] = m[2];
        }
    }
    return out;
}

// A class derives from a component when its chain of first bases reaches Component.
bool isComponentClass(const DeclaredClasses& d, std::string name) {
    for (int hops = 0; hops < 32; ++hops) {
        auto it = d.bases.find(name);
        if (it == d.bases.end()) return false;
        if (it->second == "Component") return true;
        name = it->second;
    }
    return false;
}

class RegistryTest : public ::testing::Test {
protected:
    DeclaredClasses declared = scanSources(SWATTER_SOURCE_DIR);
};

TEST_F(RegistryTest, EveryComponentClassInTheSourcesIsRegistered) {
    ASSERT_GT(declared.described.size(), 30u);  // the scan found the game's classes
    std::set<std::string> all = declared.described;
    for (const auto& [name, base] : declared.bases)
        if (isComponentClass(declared, name)) all.insert(name);
    for (const std::string& name : all) {
        EXPECT_TRUE(declared.described.count(name)) << name << " derives from Component but does not say COMPONENT("
                                                    << name << ")";
        const ClassInfo* info = ClassRegistry::find(name);
        EXPECT_NE(info, nullptr) << name << " is declared but not registered (REGISTER_COMPONENT missing?)";
        if (info) {
            EXPECT_TRUE(info->isComponent) << name;
        }
    }
}

TEST_F(RegistryTest, EachClassCarriesItsBaseClassFieldsAndOperations) {
    int derived = 0;
    for (const std::string& name : declared.described) {
        const ClassInfo* info = ClassRegistry::find(name);
        auto it = declared.bases.find(name);
        if (!info || it == declared.bases.end()) continue;
        if (it->second == "Component") {
            EXPECT_EQ(info->base, nullptr) << name;
            continue;
        }
        ++derived;
        const ClassInfo* base = ClassRegistry::find(it->second);
        ASSERT_NE(base, nullptr) << it->second;
        EXPECT_EQ(info->base, base) << name << " should build on " << it->second;
        for (const FieldInfo& f : base->fields) EXPECT_NE(info->findField(f.name), nullptr) << name << "." << f.name;
        for (const OpInfo& o : base->ops) EXPECT_NE(info->findOp(o.name), nullptr) << name << "." << o.name;
    }
    EXPECT_GT(derived, 5);  // images, texts, animations, glass, traps, leaves...
}
}  // namespace
