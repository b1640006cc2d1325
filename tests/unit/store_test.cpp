#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
    for (const auto& line : lines) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// open() found a store to use (read or still missing).
bool readable(Store::Opened o) { return o == Store::Opened::Read || o == Store::Opened::Missing; }

class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "store_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "store.json";
        Log::setQuiet(true);
        Log::drain();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Log::setQuiet(false);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(StoreTest, RoundTripsIntsAndStrings) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setInt("sc", 30);
    store.setInt("min", INT_MIN);
    store.setInt("max", INT_MAX);
    store.setInt("zero", 0);
    store.setString("adsconfig", R"({"a": [1, 2], "b": "x\"y"})");
    store.setString("empty", "");
    store.setString("name", "Zoë 🐝\nline two");
    store.setString("nul", std::string("a\0b", 3));
    ASSERT_TRUE(store.save());

    Store again;
    ASSERT_TRUE(readable(again.open(file_)));
    EXPECT_EQ(again.getInt("sc", -1), 30);
    EXPECT_EQ(again.getInt("min", -1), INT_MIN);
    EXPECT_EQ(again.getInt("max", -1), INT_MAX);
    EXPECT_EQ(again.getInt("zero", -1), 0);
    EXPECT_EQ(again.getString("adsconfig", "?"), R"({"a": [1, 2], "b": "x\"y"})");
    EXPECT_EQ(again.getString("empty", "?"), "");
    EXPECT_EQ(again.getString("name", "?"), "Zoë 🐝\nline two");
    EXPECT_EQ(again.getString("nul", "?"), std::string("a\0b", 3));
    EXPECT_FALSE(again.isDirty());
    EXPECT_EQ(again.path(), file_.string());
}

TEST_F(StoreTest, FileIsPrettySortedJsonWithNativeTypes) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setString("zeta", "last");
    store.setInt("alpha", 7);
    ASSERT_TRUE(store.save());

    const std::string text = readBytes(file_);
    const Json doc = jsonOf(text);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_TRUE(doc["alpha"].is_number_integer());
    EXPECT_TRUE(doc["zeta"].is_string());
    EXPECT_LT(text.find("alpha"), text.find("zeta"));
    EXPECT_NE(text.find('\n'), text.rfind('\n')) << "expected one key per line";
}

TEST_F(StoreTest, MissingKeysAndWrongTypesGiveDefaults) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setInt("count", 5);
    store.setString("label", "12");

    EXPECT_EQ(store.getInt("nothing", 42), 42);
    EXPECT_EQ(store.getString("nothing", "dflt"), "dflt");
    EXPECT_EQ(store.getString("count", "dflt"), "dflt");
    EXPECT_EQ(store.getInt("label", 42), 42);
    EXPECT_TRUE(store.hasKey("count"));
    EXPECT_TRUE(store.hasKey("label"));
    EXPECT_FALSE(store.hasKey("nothing"));

    // Setting the other type replaces the value.
    store.setString("count", "five");
    EXPECT_EQ(store.getInt("count", 42), 42);
    EXPECT_EQ(store.getString("count", "dflt"), "five");
}

TEST_F(StoreTest, DirtyFlagTracksUnsavedChanges) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    EXPECT_FALSE(store.isDirty());
    store.setInt("a", 1);
    EXPECT_TRUE(store.isDirty());
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.isDirty());

    store.setInt("a", 1);
    EXPECT_FALSE(store.isDirty()) << "same value is not a change";
    store.deleteKey("missing");
    EXPECT_FALSE(store.isDirty());
    store.deleteKey("a");
    EXPECT_TRUE(store.isDirty());
}

TEST_F(StoreTest, DeletesArePersisted) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setString("c", "three");
    ASSERT_TRUE(store.save());

    store.deleteKey("a");
    ASSERT_TRUE(store.save());
    Store afterDelete;
    ASSERT_TRUE(readable(afterDelete.open(file_)));
    EXPECT_FALSE(afterDelete.hasKey("a"));
    EXPECT_EQ(afterDelete.getInt("b", 0), 2);

    afterDelete.deleteAll();
    EXPECT_TRUE(afterDelete.isDirty());
    ASSERT_TRUE(afterDelete.save());
    Store afterDeleteAll;
    ASSERT_TRUE(readable(afterDeleteAll.open(file_)));
    EXPECT_FALSE(afterDeleteAll.hasKey("b"));
    EXPECT_FALSE(afterDeleteAll.hasKey("c"));
}

TEST_F(StoreTest, MissingFileStartsEmptyWithoutBackup) {
    Store store;
    EXPECT_TRUE(readable(store.open(file_)));
    EXPECT_FALSE(store.hasKey("sc"));
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(folderNames(dir_).empty());
    EXPECT_FALSE(anyLineHas(Log::drain(), "corrupt"));
}

TEST_F(StoreTest, SaveCreatesMissingFolders) {
    const fs::path nested = dir_ / "a" / "b" / "store.json";
    Store store;
    ASSERT_TRUE(readable(store.open(nested)));
    store.setInt("sc", 3);
    ASSERT_TRUE(store.save());

    Store again;
    ASSERT_TRUE(readable(again.open(nested)));
    EXPECT_EQ(again.getInt("sc", 0), 3);
}

struct CorruptCase {
    const char* name;
    std::string bytes;
};

class StoreCorruptTest : public StoreTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(StoreCorruptTest, MovesFileAsideAndStartsEmpty) {
    const std::string bytes = GetParam().bytes;
    writeBytes(file_, bytes);

    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);
    EXPECT_FALSE(store.hasKey("sc"));
    EXPECT_FALSE(store.isDirty());

    const fs::path backup = file_.string() + ".corrupt-1";
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(readBytes(backup), bytes);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(anyLineHas(Log::drain(), file_.string(), backup.string()));

    // The store is usable afterwards.
    store.setInt("sc", 9);
    ASSERT_TRUE(store.save());
    Store again;
    EXPECT_TRUE(readable(again.open(file_)));
    EXPECT_EQ(again.getInt("sc", 0), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, StoreCorruptTest,
    testing::Values(CorruptCase{"Garbage", "\x89PNG not json at all"},
                    CorruptCase{"TruncatedJson", R"({"sc": 30, "name": "Zo)"},
                    CorruptCase{"EmptyFile", ""},
                    CorruptCase{"ZeroFilled", std::string(64, '\0')},
                    CorruptCase{"TrailingZeros", std::string(R"({"sc": 30})") + std::string(8, '\0')},
                    CorruptCase{"TrailingGarbage", R"({"sc": 30} x)"},
                    CorruptCase{"JsonArray", "[1, 2, 3]"},
                    CorruptCase{"JsonString", R"("sc")"},
                    CorruptCase{"NotUtf8", "{\"sc\": \"\xff\xfe\"}"}),
    [](const testing::TestParamInfo<CorruptCase>& p) { return std::string(p.param.name); });

TEST_F(StoreTest, RepeatedCorruptOpensKeepEarlierBackups) {
    writeBytes(file_.string() + ".corrupt-1", "oldest");
    writeBytes(file_, "first bad");
    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);
    writeBytes(file_, "second bad");
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);

    EXPECT_EQ(readBytes(file_.string() + ".corrupt-1"), "oldest");
    EXPECT_EQ(readBytes(file_.string() + ".corrupt-2"), "first bad");
    EXPECT_EQ(readBytes(file_.string() + ".corrupt-3"), "second bad");
}

// Something at the store's path that is no file is never moved, renamed or opened.
TEST_F(StoreTest, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
    const fs::path fifo = dir_ / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(file_);
    for (const fs::path& path : {file_, fifo}) {
        Store store;
        EXPECT_EQ(store.open(path), Store::Opened::Refused) << path;  // a FIFO does not block
        EXPECT_FALSE(store.canSave());
        store.setInt("sc", 1);
        EXPECT_FALSE(store.save());
        EXPECT_FALSE(store.takeNotice().empty());
    }
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"fifo.json", "store.json"}));
    EXPECT_TRUE(anyLineHas(Log::drain(), file_.string(), "folder"));
}

TEST_F(StoreTest, SavingThroughALinkWritesItsTargetAndKeepsTheLink) {
    const fs::path target = dir_ / "real.json";
    writeBytes(target, R"({"sc": 1})");
    fs::create_symlink("real.json", file_);
    Store store;
    ASSERT_EQ(store.open(file_), Store::Opened::Read);
    EXPECT_EQ(store.getInt("sc", 0), 1);
    store.setInt("sc", 2);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(fs::is_symlink(file_));
    Store again;
    ASSERT_EQ(again.open(target), Store::Opened::Read);
    EXPECT_EQ(again.getInt("sc", 0), 2);
}

// Values of the wrong type fall back one key at a time, said once with the
// key, the value and the default; the file keeps them until they are set.
TEST_F(StoreTest, WrongTypedValuesFallBackKeyByKey) {
    struct Case {
        const char* json;
        const char* kind;
    };
    const Case cases[] = {{"1.5", "a fractional number"},          {"true", "a boolean"},
                          {"null", "null"},                          {"{\"a\": 1}", "an object"},
                          {"[1]", "a list"},                         {"4294967296", "an integer out of range"},
                          {"-2147483649", "an integer out of range"}, {"99999999999999999999", "an integer out of range"},
                          {"\"abc\"", "a string"}};
    for (const Case& c : cases) {
        writeBytes(file_, std::string(R"({"lv": 7, "name": "bee", "sc": )") + c.json + "}");
        Log::drain();
        Store store;
        ASSERT_EQ(store.open(file_), Store::Opened::Read) << c.json;
        EXPECT_EQ(store.getInt("lv", 0), 7) << c.json;
        EXPECT_EQ(store.getString("name", ""), "bee") << c.json;
        EXPECT_EQ(store.getInt("sc", 30), 30) << c.json;
        EXPECT_EQ(store.getInt("sc", 30), 30) << c.json;
        const auto lines = Log::drain();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("\"sc\"") != l.npos; }), 1)
            << c.json;
        EXPECT_TRUE(anyLineHas(lines, c.kind, "using 30")) << c.json << ": " << (lines.empty() ? "" : lines[0]);
        store.setInt("lv", 8);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(jsonOf(readBytes(file_))["sc"], jsonOf(c.json)) << "kept as it was: " << c.json;
        EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
    }
}

TEST_F(StoreTest, LeftoverTemporariesAreRemovedAtOpen) {
    writeBytes(file_, R"({"sc": 1})");
    for (const char* name : {"store.json.tmp.AbC123", "store.json.tmp.zzzzzz"}) writeBytes(dir_ / name, "{");
    writeBytes(dir_ / "store.json.tmp.notours", "kept: not a temporary of ours");
    Store store;
    ASSERT_EQ(store.open(file_), Store::Opened::Read);
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"store.json", "store.json.tmp.notours"}));
}

TEST_F(StoreTest, KeptAsideCopiesAreTheNewestFew) {
    for (int n = 1; n <= 20; ++n) writeBytes(file_.string() + ".corrupt-" + std::to_string(n), "old");
    writeBytes(file_, "not json");
    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);
    EXPECT_EQ(readBytes(file_.string() + ".corrupt-21"), "not json");
    std::vector<std::string> want;
    for (int n = 21 - storefile::kKeptCopies + 1; n <= 21; ++n) want.push_back("store.json.corrupt-" + std::to_string(n));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(folderNames(dir_), want);
}

TEST_F(StoreTest, ACorruptStoreThatCannotBeKeptAsideIsNeverOverwritten) {
    writeBytes(file_.string() + ".corrupt-2147483647", "no number is left after this one");
    writeBytes(file_, R"({"sc": 500, "slv": 12)");  // truncated: coins and level still readable by hand
    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::Refused);
    EXPECT_EQ(store.getInt("sc", 30), 30);  // defaults
    store.setInt("sc", 31);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(readBytes(file_), R"({"sc": 500, "slv": 12)");
    EXPECT_FALSE(store.takeNotice().empty());
    EXPECT_TRUE(anyLineHas(Log::drain(), "without saving"));
}

TEST_F(StoreTest, SaveLeavesNoTemporaryFiles) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setInt("sc", 1);
    ASSERT_TRUE(store.save());
    store.setInt("sc", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(folderNames(dir_), std::vector<std::string>{"store.json"});
}

TEST_F(StoreTest, StaleTemporaryFromCrashDoesNotDisturbOpen) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setInt("sc", 1);
    ASSERT_TRUE(store.save());
    // A crash mid-save leaves a partial temporary next to the intact file.
    const fs::path stale = file_.string() + ".tmp.AbC123";
    writeBytes(stale, R"({"sc": 2, "na)");

    Store again;
    EXPECT_TRUE(readable(again.open(file_)));
    EXPECT_EQ(again.getInt("sc", 0), 1);
    again.setInt("sc", 3);
    EXPECT_TRUE(again.save());
    Store third;
    EXPECT_TRUE(readable(third.open(file_)));
    EXPECT_EQ(third.getInt("sc", 0), 3);
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
}

TEST_F(StoreTest, FailedSaveKeepsValuesSaysSoOnceAndRetriesNextTime) {
    writeBytes(dir_ / "afile", "a regular file, not a folder");
    const fs::path blocked = dir_ / "afile" / "store.json";
    Store store;
    EXPECT_TRUE(readable(store.open(blocked)));
    store.setInt("sc", 4);
    store.setString("name", "bee");
    Log::drain();

    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.getInt("sc", 0), 4);
    EXPECT_EQ(store.getString("name", ""), "bee");
    const auto lines = Log::drain();
    EXPECT_EQ(lines.size(), 1u) << "one line per cause";
    EXPECT_TRUE(anyLineHas(lines, blocked.string(), "Not a directory"));
    EXPECT_FALSE(store.takeNotice().empty());
    EXPECT_TRUE(store.takeNotice().empty()) << "the player hears it once";
    EXPECT_EQ(folderNames(dir_), std::vector<std::string>{"afile"});

    fs::remove(dir_ / "afile");  // the cause goes away: the next save goes through
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.isDirty());
    Store again;
    ASSERT_EQ(again.open(blocked), Store::Opened::Read);
    EXPECT_EQ(again.getInt("sc", 0), 4);
}

TEST_F(StoreTest, SaveWithoutOpenFails) {
    Store store;
    store.setInt("sc", 1);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(Log::drain().empty());
}

TEST_F(StoreTest, ShorterSaveReplacesWholeFile) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setString("long", std::string(4096, 'x'));
    store.setInt("sc", 1);
    ASSERT_TRUE(store.save());
    store.deleteKey("long");
    ASSERT_TRUE(store.save());

    // A leftover tail would make the strict parse fail.
    const Json doc = jsonOf(readBytes(file_));
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc, Json({{"sc", 1}}));
}

}  // namespace
