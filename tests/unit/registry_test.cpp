/*
 * Compares the classes found by scanning the source text with those registered in the running
 * program. The scan gives the names that say COMPONENT and the base of each class; ClassRegistry
 * gives what was really linked in. The first test looks for missing registrations, the second for
 * broken links to base classes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/object/class_info.h"
#include "source_scan.h"

namespace {
class RegistryTest : public ::testing::Test {
protected:
    DeclaredClasses declared = scanSources(SWATTER_SOURCE_DIR);
};

TEST_F(RegistryTest, EveryComponentClassInTheSourcesIsRegistered) {
    // Without this, an empty scan would let the loop below pass with nothing checked.
    ASSERT_GT(declared.described.size(), 30u);  // the scan found the game's classes
    std::set<std::string> all = declared.described;
    // Adds classes known only by their inheritance, so that one lacking COMPONENT fails in the
    // loop below.
    for (const auto& [name, base] : declared.bases)
        if (declared.isComponentClass(name)) all.insert(name);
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
        // Unregistered classes are left to the test above.
        if (!info || it == declared.bases.end()) continue;
        if (it->second == "Component") {
            EXPECT_EQ(info->base, nullptr) << name;
            continue;
        }
        ++derived;
        const ClassInfo* base = ClassRegistry::find(it->second);
        ASSERT_NE(base, nullptr) << it->second;
        EXPECT_EQ(info->base, base) << name << " should build on " << it->second;
        // A class must find inherited members through its own info.
        for (const FieldInfo& f : base->fields) EXPECT_NE(info->findField(f.name), nullptr) << name << "." << f.name;
        for (const OpInfo& o : base->ops) EXPECT_NE(info->findOp(o.name), nullptr) << name << "." << o.name;
    }
    EXPECT_GT(derived, 5);  // images, texts, animations, glass, traps, leaves...
}
}  // namespace
