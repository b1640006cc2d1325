/*
 * Runs Store against real files in a test folder and checks what it returns, what it leaves on
 * disk, what it logs and what it tells the player. open() reads the file, takes a lock beside it,
 * and sets a damaged file aside or refuses a foreign one; setters change memory only, and save()
 * writes the result. A store holds its lock until it is destroyed or opened again, so tests close
 * the writer in a block before another store is to own the same path. Log lines gather until
 * drained, so tests that count them drain first.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "folder_fixture.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/store/store_file.h"

namespace fs = std::filesystem;

namespace {

// open() found a store to use (read or still missing).
bool readable(Store::Opened o) { return o == Store::Opened::Read || o == Store::Opened::Missing; }

// The coins a fresh store reads from `path`, or -1 when it finds none.
int storedCoins(const fs::path& path) {
    // This is a real open, with its usual effects such as leaving a lock file in the folder. The
    // lock is let go when the local store goes out of scope.
    Store store;
    store.open(path);
    return store.getInt("sc", -1);
}

// Beside every store a game holds lies its lock file.
const std::string kLockName = "store.json.lock";

// Gives each test a path for a store but no file there, so a test that needs contents writes or
// saves them itself.
class StoreTest : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        // Built from dir_, so the base class has to be set up first.
        file_ = dir_ / "store.json";
    }

    fs::path file_;
};

TEST_F(StoreTest, RoundTripsIntsAndStrings) {
    {
        Store store;
        ASSERT_TRUE(readable(store.open(file_)));
        store.setInt("sc", 30);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setInt("zero", 0);
        store.setString("adsconfig", R"({"a": [1, 2], "b": "x\"y"})");
        store.setString("empty", "");
        store.setString("name", "Zoë 🐝\nline two");
        // The explicit length keeps the zero byte and the b; built from the bare literal, the
        // string would end after the a.
        store.setString("nul", std::string("a\0b", 3));
        ASSERT_TRUE(store.save());
    }

    // The writer is gone by now. Were it still alive, open() would answer InUse and the check
    // below would fail.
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
    // Loading values does not count as changing them.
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
    // zeta was set first, so this order can only come from sorting the keys.
    EXPECT_LT(text.find("alpha"), text.find("zeta"));
    EXPECT_NE(text.find('\n'), text.rfind('\n')) << "expected one key per line";
}

TEST_F(StoreTest, MissingKeysAndWrongTypesGiveDefaults) {
    Store store;
    ASSERT_TRUE(readable(store.open(file_)));
    store.setInt("count", 5);
    // Text that looks like a number is still text: getInt() below gives its default 42, not 12.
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

// The flag follows real differences from what was saved. Writing an equal value or deleting an
// absent key leaves it clear, while deleting a key that exists sets it.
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
    {
        Store store;
        ASSERT_TRUE(readable(store.open(file_)));
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setString("c", "three");
        ASSERT_TRUE(store.save());

        // The key is already in the saved file, so the second save has to take it out of there,
        // not just leave it unwritten.
        store.deleteKey("a");
        ASSERT_TRUE(store.save());
    }
    {
        Store afterDelete;
        ASSERT_TRUE(readable(afterDelete.open(file_)));
        EXPECT_FALSE(afterDelete.hasKey("a"));
        EXPECT_EQ(afterDelete.getInt("b", 0), 2);

        afterDelete.deleteAll();
        EXPECT_TRUE(afterDelete.isDirty());
        ASSERT_TRUE(afterDelete.save());
    }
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
    // Opening creates the lock file at once, but the store itself appears only when it is saved.
    EXPECT_EQ(folderNames(dir_), std::vector<std::string>{kLockName});
    EXPECT_FALSE(anyLineHas(Log::drain(), "corrupt"));
}

TEST_F(StoreTest, SaveCreatesMissingFolders) {
    // Neither a nor b exists yet. open() takes that as a missing store, and the folders are there
    // once save() has run.
    const fs::path nested = dir_ / "a" / "b" / "store.json";
    {
        Store store;
        ASSERT_TRUE(readable(store.open(nested)));
        store.setInt("sc", 3);
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(storedCoins(nested), 3);
}

// Contents that could be one of our stores gone bad: kept aside, and the player is told where.
class StoreCorruptTest : public StoreTest, public testing::WithParamInterface<FileCase> {};

TEST_P(StoreCorruptTest, MovesFileAsideTellsThePlayerAndStartsEmpty) {
    const std::string bytes = GetParam().bytes;
    writeBytes(file_, bytes);
    // The folder holds no earlier copy, so the numbering starts at 1.
    const fs::path backup = file_.string() + ".corrupt-1";
    {
        Store store;
        EXPECT_EQ(store.open(file_), Store::Opened::SetAside);
        EXPECT_FALSE(store.hasKey("sc"));
        EXPECT_FALSE(store.isDirty());

        ASSERT_TRUE(fs::exists(backup));
        EXPECT_EQ(readBytes(backup), bytes);
        // The file is moved and not copied, so its path is free for the save further down.
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_TRUE(anyLineHas(Log::drain(), file_.string(), backup.string()));
        const std::string notice = store.takeNotice();
        EXPECT_NE(notice.find("could not be read"), std::string::npos) << notice;
        EXPECT_NE(notice.find("store.json.corrupt-1 in " + dir_.string() + "."), std::string::npos) << notice;
        EXPECT_TRUE(store.takeNotice().empty()) << "told once";

        // The store is usable afterwards.
        store.setInt("sc", 9);
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(storedCoins(file_), 9);
}

// Each of these begins with a brace after any blanks or byte order mark, or else is empty or all
// zeros. A whole object still counts as damaged when something follows it, such as the eight zeros
// or the x.
INSTANTIATE_TEST_SUITE_P(
    Contents, StoreCorruptTest,
    testing::Values(FileCase{"TruncatedJson", R"({"sc": 30, "name": "Zo)"},
                    FileCase{"CutAfterTheBrace", "{"},
                    FileCase{"BlanksThenCutJson", " \n\t{\"sc\": 3"},
                    FileCase{"MarkThenCutJson", "\xEF\xBB\xBF{\"sc\": 3"},
                    FileCase{"EmptyFile", ""},
                    FileCase{"ZeroFilled", std::string(64, '\0')},
                    FileCase{"TrailingZeros", std::string(R"({"sc": 30})") + std::string(8, '\0')},
                    FileCase{"TrailingGarbage", R"({"sc": 30} x)"},
                    FileCase{"NotUtf8", "{\"sc\": \"\xff\xfe\"}"}),
    fileCaseName);

// Anything else is someone else's file: it is refused and left exactly as it
// was, with nothing created beside it (not even the lock file).
class StoreForeignTest : public StoreTest, public testing::WithParamInterface<FileCase> {};

TEST_P(StoreForeignTest, IsRefusedAndLeftByteForByte) {
    const std::string bytes = GetParam().bytes;
    const fs::path notes = dir_ / "notes.txt";
    writeBytes(notes, bytes);
    // The link's target is relative to its own folder. The loop then opens the same bytes directly
    // and through the link, and both must be refused.
    fs::create_symlink("notes.txt", file_);
    for (const fs::path& path : {notes, file_}) {
        Store store;
        EXPECT_EQ(store.open(path), Store::Opened::NotAStore) << path;
        EXPECT_FALSE(store.canSave());
        // The value is accepted in memory even though the store can never write it, so the game
        // can run on without saving.
        store.setInt("sc", 1);
        EXPECT_FALSE(store.save());
        EXPECT_TRUE(anyLineHas(Log::drain(), path.string(), "left as it is")) << path;
    }
    EXPECT_EQ(readBytes(notes), bytes);
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"notes.txt", "store.json"}));
}

// The array, the string and the number are valid JSON, but a store has an object at the top. One
// zero byte before text is foreign too, whereas a file of nothing but zeros counts as a damaged
// store.
INSTANTIATE_TEST_SUITE_P(
    Contents, StoreForeignTest,
    testing::Values(FileCase{"Notes", "shopping: milk, eggs\n"},
                    FileCase{"Png", "\x89PNG not json at all"},
                    FileCase{"PasswordFile", "root:x:0:0:root:/root:/bin/bash\n"},
                    FileCase{"JsonArray", "[1, 2, 3]"},
                    FileCase{"JsonString", R"("sc")"},
                    FileCase{"JsonNumber", "42"},
                    FileCase{"ZeroThenText", std::string("\0", 1) + "{\"sc\": 1}"}),
    fileCaseName);

// No store of ours comes near 16 MB, whatever it begins with.
TEST_F(StoreTest, AFileFarTooBigForAStoreIsRefused) {
    writeBytes(file_, "{");
    const auto size = uintmax_t{17} * 1024 * 1024;
    // Growing the file fills it with zeros after the brace. By its contents alone it would pass
    // for a damaged store and be set aside, so the refusal has to come from its size.
    fs::resize_file(file_, size);  // sparse: cheap to make
    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::NotAStore);
    EXPECT_EQ(fs::file_size(file_), size);
    EXPECT_EQ(folderNames(dir_), std::vector<std::string>{"store.json"});
}

// The notice names the kept copy and its folder apart, the home folder as "~",
// so the dialog can break the line between them.
TEST_F(StoreTest, TheNoticeShowsTheKeptCopyUnderTheHomeFolderAsTilde) {
    const char* was = std::getenv("HOME");
    // Copied into a string because setenv() below may overwrite or free what getenv() pointed to.
    const std::string home = was ? was : "";
    setenv("HOME", dir_.parent_path().c_str(), 1);
    writeBytes(file_, "{");
    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);
    const std::string notice = store.takeNotice();
    // Put back before the checks, so that later tests in this process see the old value. A
    // variable that was not set is removed again, since an empty HOME is not the same as none.
    if (was) setenv("HOME", home.c_str(), 1);
    else unsetenv("HOME");
    EXPECT_NE(notice.find("kept as store.json.corrupt-1 in ~/" + dir_.filename().string() + "."), std::string::npos)
        << notice;
}

TEST_F(StoreTest, RepeatedCorruptOpensKeepEarlierBackups) {
    writeBytes(file_.string() + ".corrupt-1", "oldest");
    writeBytes(file_, "{first bad");
    Store store;
    // The copy made here takes number 2, the one after the highest present, and the second open
    // takes 3. Nothing already kept is written over.
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);
    writeBytes(file_, "{second bad");
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);

    EXPECT_EQ(readBytes(file_.string() + ".corrupt-1"), "oldest");
    EXPECT_EQ(readBytes(file_.string() + ".corrupt-2"), "{first bad");
    EXPECT_EQ(readBytes(file_.string() + ".corrupt-3"), "{second bad");
}

// Something at the store's path that is no file is never moved, renamed or opened.
TEST_F(StoreTest, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
    const fs::path fifo = dir_ / "fifo.json";
    // Nothing ever opens the other end, so an ordinary open for reading would hang the test here
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(file_);
    for (const fs::path& path : {file_, fifo}) {
        Store store;
        EXPECT_EQ(store.open(path), Store::Opened::NotAStore) << path;  // a FIFO does not block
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
    {
        Store store;
        ASSERT_EQ(store.open(file_), Store::Opened::Read);
        EXPECT_EQ(store.getInt("sc", 0), 1);
        store.setInt("sc", 2);
        ASSERT_TRUE(store.save());
    }
    // Renaming a new file onto the link's own path would replace the link with a regular file and
    // leave the target at its old value.
    EXPECT_TRUE(fs::is_symlink(file_));
    // The lock is named after the target and not after the link, so whichever name is opened leads
    // to the same lock.
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"real.json", "real.json.lock", "store.json"}));
    EXPECT_EQ(storedCoins(target), 2);
}

// Values of the wrong type fall back one key at a time, said once with the
// key, the value and the default; the file keeps them until they are set.
TEST_F(StoreTest, WrongTypedValuesFallBackKeyByKey) {
    // json goes into the file as it stands, as the value of "sc"; kind is how the log line must
    // describe it.
    struct Case {
        const char* json;
        const char* kind;
    };
    // 4294967296 is 2 to the 32nd and -2147483649 is one below INT_MIN. The twenty nines overflow
    // even 64 bits, where the parser falls back to a floating-point number, yet the log must still
    // call it an integer.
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
        // Asked a second time on purpose: the count below allows one line about "sc" for both
        // calls.
        EXPECT_EQ(store.getInt("sc", 30), 30) << c.json;
        const auto lines = Log::drain();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("\"sc\"") != l.npos; }), 1)
            << c.json;
        EXPECT_TRUE(anyLineHas(lines, c.kind, "using 30")) << c.json << ": " << (lines.empty() ? "" : lines[0]);
        // Changing another key gives save() something to write, which shows that the unusable "sc"
        // goes back into the file unchanged.
        store.setInt("lv", 8);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(jsonOf(readBytes(file_))["sc"], jsonOf(c.json)) << "kept as it was: " << c.json;
        EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
    }
}

TEST_F(StoreTest, LeftoverTemporariesAreRemovedAtOpen) {
    writeBytes(file_, R"({"sc": 1})");
    for (const char* name : {"store.json.tmp.AbC123", "store.json.tmp.zzzzzz"}) writeBytes(dir_ / name, "{");
    // This ending has seven characters where the two removed ones have six, so sharing the prefix
    // is not enough to be deleted.
    writeBytes(dir_ / "store.json.tmp.notours", "kept: not a temporary of ours");
    Store store;
    ASSERT_EQ(store.open(file_), Store::Opened::Read);
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"store.json", kLockName, "store.json.tmp.notours"}));
}

TEST_F(StoreTest, KeptAsideCopiesAreTheNewestFew) {
    for (int n = 1; n <= 20; ++n) writeBytes(file_.string() + ".corrupt-" + std::to_string(n), "old");
    writeBytes(file_, "{not json");
    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::SetAside);
    EXPECT_EQ(readBytes(file_.string() + ".corrupt-21"), "{not json");
    std::vector<std::string> want{kLockName};
    // The new copy is number 21 and counts among those kept. If kKeptCopies were 5, numbers 17 to
    // 21 would remain.
    for (int n = 21 - storefile::kKeptCopies + 1; n <= 21; ++n) want.push_back("store.json.corrupt-" + std::to_string(n));
    // Folder names are compared in text order, where corrupt-9 comes after corrupt-10, so counting
    // upwards may not give the right order.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(folderNames(dir_), want);
}

TEST_F(StoreTest, ACorruptStoreThatCannotBeKeptAsideIsNeverOverwritten) {
    // The suffix is INT_MAX, so the next number would overflow and no name is left for a new copy.
    writeBytes(file_.string() + ".corrupt-2147483647", "no number is left after this one");
    writeBytes(file_, R"({"sc": 500, "slv": 12)");  // truncated: coins and level still readable by hand
    Store store;
    EXPECT_EQ(store.open(file_), Store::Opened::Refused);
    EXPECT_EQ(store.getInt("sc", 30), 30);  // defaults
    store.setInt("sc", 31);
    // Saving now would replace the only copy of the damaged data, so the store stays read-only
    // until it is opened anew.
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
    // The first save creates the file and this one replaces it; neither way may leave a temporary
    // behind.
    store.setInt("sc", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"store.json", kLockName}));
}

TEST_F(StoreTest, StaleTemporaryFromCrashDoesNotDisturbOpen) {
    {
        Store store;
        ASSERT_TRUE(readable(store.open(file_)));
        store.setInt("sc", 1);
        ASSERT_TRUE(store.save());
    }
    // A crash mid-save leaves a partial temporary next to the intact file.
    const fs::path stale = file_.string() + ".tmp.AbC123";
    writeBytes(stale, R"({"sc": 2, "na)");
    {
        Store again;
        EXPECT_TRUE(readable(again.open(file_)));
        // The value is 1 from the intact file; the 2 in the partial temporary is never read.
        EXPECT_EQ(again.getInt("sc", 0), 1);
        again.setInt("sc", 3);
        EXPECT_TRUE(again.save());
    }
    EXPECT_EQ(storedCoins(file_), 3);
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
}

TEST_F(StoreTest, FailedSaveKeepsValuesSaysSoOnceAndRetriesNextTime) {
    writeBytes(dir_ / "afile", "a regular file, not a folder");
    // The parent is a regular file, so no folder can be made there and each save fails until that
    // file is gone.
    const fs::path blocked = dir_ / "afile" / "store.json";
    Store store;
    // Opening does not report the blocked path as an error; the trouble shows only at the first
    // save.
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
    // No value has to be set again. The failed saves left the store dirty with its values in
    // memory, so this call makes the folder, takes the lock and writes them.
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.isDirty());
    EXPECT_TRUE(fs::exists(dir_ / "afile" / kLockName)) << "the lock is taken once the folder can be made";
    Store again;  // the first store still holds it
    EXPECT_EQ(again.open(blocked), Store::Opened::InUse);
    EXPECT_EQ(again.getInt("sc", 0), 4);
}

// Without open() there is no path to write to. The save fails with a log line, and the value stays
// in memory as unsaved.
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
    // Makes the first file thousands of bytes longer than the second, so that writing over it in
    // place would leave old text at the end.
    store.setString("long", std::string(4096, 'x'));
    store.setInt("sc", 1);
    ASSERT_TRUE(store.save());
    store.deleteKey("long");
    ASSERT_TRUE(store.save());

    // A leftover tail would make the strict parse fail.
    const Json doc = jsonOf(readBytes(file_));
    ASSERT_FALSE(doc.is_discarded());
    // A list of pairs that start with a string becomes an object in nlohmann::json, so this is
    // {"sc": 1} and not an array.
    EXPECT_EQ(doc, Json({{"sc", 1}}));
}

// Two games on one store: the first owns it for its whole run, the second
// reads it but never writes, so the first's progress survives.
TEST_F(StoreTest, ASecondGameOnTheStoreReadsButNeverSaves) {
    // Stays in scope for the whole test, and with it the lock, which is what turns the second
    // store away.
    Store first;
    ASSERT_EQ(first.open(file_), Store::Opened::Missing);
    first.setInt("sc", 1030);
    ASSERT_TRUE(first.save());
    Log::drain();

    Store second;
    EXPECT_EQ(second.open(file_), Store::Opened::InUse);
    EXPECT_TRUE(second.isInUseElsewhere());
    EXPECT_FALSE(second.canSave());
    EXPECT_EQ(second.getInt("sc", 0), 1030);
    EXPECT_TRUE(anyLineHas(Log::drain(), file_.string(), "without saving"));
    EXPECT_NE(second.takeNotice().find("already running"), std::string::npos);
    EXPECT_TRUE(second.takeNotice().empty()) << "told once";

    second.setInt("sc", 1040);
    EXPECT_FALSE(second.save());
    first.setInt("sc", 2030);
    ASSERT_TRUE(first.save());
    // Tried again after the owner has saved, because a finished save must not give up the lock.
    // The file then holds 2030 and not 1040.
    EXPECT_FALSE(second.save());
    EXPECT_EQ(jsonOf(readBytes(file_))["sc"], 2030);
    EXPECT_FALSE(first.isInUseElsewhere());
}

// The second game removes nothing and keeps nothing aside: a temporary may
// be the first's save under way, a bad file is the first's to handle.
TEST_F(StoreTest, ASecondGameTouchesNothingBesideTheStore) {
    Store first;
    // Has to open before the two files below are written; otherwise this store, as the owner,
    // would remove the temporary and set the damaged file aside itself.
    ASSERT_EQ(first.open(file_), Store::Opened::Missing);
    writeBytes(file_.string() + ".tmp.AbC123", R"({"sc": 2)");
    writeBytes(file_, R"({"sc": 5, "sl)");
    Store second;
    EXPECT_EQ(second.open(file_), Store::Opened::InUse);
    // The damaged file gives no values, not even the "sc" that is still readable at its start.
    EXPECT_FALSE(second.hasKey("sc"));
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"store.json", kLockName, "store.json.tmp.AbC123"}));
}

// The lock goes with the file the links lead to, so two links to one store share it,
// and it is free again once its holder is gone.
TEST_F(StoreTest, LinksToOneStoreShareTheLockAndItFreesWithItsHolder) {
    const fs::path target = dir_ / "real.json";
    writeBytes(target, R"({"sc": 7})");
    fs::create_symlink("real.json", dir_ / "one.json");
    // One link is relative and the other absolute, so the paths must be resolved and not just
    // compared as text.
    fs::create_symlink(target, dir_ / "two.json");
    {
        Store first;
        ASSERT_EQ(first.open(dir_ / "one.json"), Store::Opened::Read);
        Store second;
        EXPECT_EQ(second.open(dir_ / "two.json"), Store::Opened::InUse);
        EXPECT_EQ(second.getInt("sc", 0), 7);
        // Naming the file directly meets the same lock as coming through a link.
        EXPECT_EQ(second.open(target), Store::Opened::InUse);
    }
    Store later;
    EXPECT_EQ(later.open(dir_ / "two.json"), Store::Opened::Read);
    later.setInt("sc", 8);
    EXPECT_TRUE(later.save());
    EXPECT_EQ(folderNames(dir_), (std::vector<std::string>{"one.json", "real.json", "real.json.lock", "two.json"}));
}

TEST_F(StoreTest, OpeningAgainLetsGoOfTheLockItHeld) {
    Store store;
    ASSERT_EQ(store.open(file_), Store::Opened::Missing);
    // Opening another path releases the first lock even though the same object lives on.
    ASSERT_EQ(store.open(dir_ / "other.json"), Store::Opened::Missing);
    Store next;
    // Missing and not InUse shows that the lock is free; the file itself was never saved, so there
    // is nothing to read.
    EXPECT_EQ(next.open(file_), Store::Opened::Missing);
    EXPECT_TRUE(next.canSave());
}

// Where files live in memory until written back (a browser's storage), every
// change that must last is followed by a write-back; a save that failed is not.
int gWriteBacks = 0;

TEST_F(StoreTest, SavesAndKeptAsideCopiesAreWrittenBackFailedSavesAreNot) {
    // Unhooks in its destructor, so the callback is also removed when a failed ASSERT leaves the
    // test early.
    struct Hook {
        Hook() { storefile::setAfterFolderSync([] { ++gWriteBacks; }); }
        ~Hook() { storefile::setAfterFolderSync(nullptr); }
    } hook;
    gWriteBacks = 0;
    writeBytes(dir_ / "afile", "a regular file, not a folder");
    {
        Store blocked;
        blocked.open(dir_ / "afile" / "store.json");
        blocked.setInt("sc", 4);
        EXPECT_FALSE(blocked.save());
        EXPECT_EQ(gWriteBacks, 0);
    }
    {
        Store store;
        store.open(file_);
        store.setInt("sc", 5);
        ASSERT_TRUE(store.save());
        // At least one and not exactly one, so the test does not depend on how many folder syncs a
        // save takes.
        EXPECT_GE(gWriteBacks, 1);
    }
    const int afterSave = gWriteBacks;
    // The store above is closed by now, so the next one gets the lock and may set this file aside;
    // a second holder would leave it alone.
    writeBytes(file_, "{ broken");
    Store again;
    EXPECT_EQ(again.open(file_), Store::Opened::SetAside);
    EXPECT_GT(gWriteBacks, afterSave) << "the copy kept aside lasts too";
}

// Where the system's locks do not reach another holder (pages of a browser),
// the platform says so, and the store is read but never written.
TEST_F(StoreTest, AStoreHeldBeyondTheSystemsLocksIsReadButNeverSaved) {
    {
        // Saved and closed before the hook is installed, so no system lock is left and InUse below
        // can come only from the hook.
        Store first;
        first.open(file_);
        first.setInt("sc", 7);
        ASSERT_TRUE(first.save());
    }
    struct Hook {
        Hook() { storefile::setHeldElsewhere([] { return true; }); }
        ~Hook() { storefile::setHeldElsewhere(nullptr); }
    } hook;
    Store second;
    EXPECT_EQ(second.open(file_), Store::Opened::InUse);
    EXPECT_EQ(second.getInt("sc", 0), 7);
    second.setInt("sc", 500);
    second.save();
    // The hook is still in place, so this read is itself of a store held elsewhere. It finds 7, so
    // the 500 never reached the file.
    EXPECT_EQ(storedCoins(file_), 7);
}

}  // namespace
