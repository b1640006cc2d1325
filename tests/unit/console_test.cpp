/*
 * Sends command lines to Console::execute and checks both the text it returns and what the command
 * did to a small world of two Probe objects. The fixture builds that world in an engine that is
 * never started, so values change only through the commands and the tests themselves. Refused
 * lines come back as text beginning with "error:" and show in exitStatus(). The tests without the
 * fixture compare the documented command table with the code's, split argument text, and count the
 * frames that "seconds" runs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/engine.h"
#include "platform/console/console.h"
#include "platform/log.h"
#include "platform/scene/object_builder.h"
#include "platform/time/time.h"
#include "probe.h"

namespace {
// The console against a live (not started) engine: paths, writes and calls
// reach components through their one registration.
class ConsoleTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the engine needs the options, and
    // the console is given the engine and the source.
    Options options;
    Engine engine{options};
    LineSource source;
    Console console{engine, source};
    Probe* probe = nullptr;

    void SetUp() override {
        Log::setQuiet(true);
        probeEvents().clear();
        ObjectBuilder b("test");
        // "Main" refers to "Other", which comes later in the same list, so the references can be
        // resolved only once both objects exist. The two inValue numbers differ (3 and 9) to show
        // which Probe a path has reached.
        b.buildMany(jsonOf(R"([
            {"name":"Main","components":{"Probe":{"mTag":"main","inValue":3,"arrList":[4,5,6],
                                                  "arrGroups":{"0":[0],"34":[0,1,2,3,12]},"mOther":"Other",
                                                  "mOtherObject":"Other"}}},
            {"name":"Other","components":{"Probe":{"mTag":"other","inValue":9}}}])"),
                    nullptr);
        // Both objects carry a Probe; the tests expect the bare name "Probe" to mean the one on
        // "Main", which is also made the static instance.
        probe = engine.world().find("Main")->getComponent<Probe>();
        Probe::mIns = probe;
    }
    void TearDown() override {
        // The pointer is static while the Probe goes with this test's engine, so it would dangle
        // into the next test.
        Probe::mIns = nullptr;
        Log::setQuiet(false);
    }
};

TEST_F(ConsoleTest, GetWalksFieldsListsMapsAndReferences) {
    // List indices count from 0, so arrList.2 is 6, while a map is entered by its key, as in
    // arrGroups.34. A path through mOther goes on in the other object, which gives 9 and not 3.
    const std::pair<const char*, const char*> cases[] = {
        {"get Probe.inValue", "3"},
        {"get Probe.mSpeed", "1.5"},
        {"get Probe.arrList", "[4,5,6]"},
        {"get Probe.arrList.2", "6"},
        {"get Probe.arrGroups.34", "[0,1,2,3,12]"},
        {"get Probe.arrGroups", R"({"0":[0],"34":[0,1,2,3,12]})"},
        {"get Probe.mOther.inValue", "9"},
        {"get Probe.mOther.mTag", R"("other")"},
    };
    for (auto [line, want] : cases) EXPECT_EQ(console.execute(line), want) << line;
}

TEST_F(ConsoleTest, ComponentPrintsFieldsWithObjectFactsAndReferencesByName) {
    const Json j = jsonOf(console.execute("get Probe"));
    EXPECT_EQ(j["_name"], "Main");
    EXPECT_EQ(j["_active"], true);
    EXPECT_EQ(j["_world"], jsonOf("[0.0, 0.0]"));
    // A reference prints as the name of its object and is not expanded; its fields need a longer
    // path, such as Probe.mOther.inValue.
    EXPECT_EQ(j["mOther"], "Other");
    EXPECT_EQ(j["inValue"], 3);
}

TEST_F(ConsoleTest, ObjectFactsOfAComponentReadButDoNotWrite) {
    EXPECT_EQ(console.execute("get Probe._name"), R"("Main")");
    EXPECT_EQ(console.execute("get Probe.mOther._name"), R"("Other")");
    EXPECT_EQ(console.execute("get Probe.mOtherObject._name"), R"("Other")");
    // The fact is read at the time of the command, and a reference still reaches an object that is
    // inactive.
    engine.world().find("Other")->setActive(false);
    EXPECT_EQ(console.execute("get Probe.mOtherObject._active"), "false");
    EXPECT_EQ(console.execute("expect Probe._active == true"), "ok");
    EXPECT_EQ(console.execute("get Probe._world"), "[0.0,0.0]");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(console.execute("set Probe._name \"x\"").rfind("error:", 0), 0u);
    EXPECT_EQ(console.execute("get Probe._nothing").rfind("error:", 0), 0u);
}

TEST_F(ConsoleTest, SetWritesRegisteredFieldsAndRejectsBadValues) {
    EXPECT_EQ(console.execute("set Probe.inValue 11"), "ok");
    EXPECT_EQ(probe->inValue, 11);
    EXPECT_EQ(console.execute("set Probe.arrList [1, 2]"), "ok");
    EXPECT_EQ(probe->arrList, (std::vector<int>{1, 2}));
    EXPECT_EQ(console.execute("set Probe.arrList.0 8"), "ok");
    EXPECT_EQ(probe->arrList[0], 8);
    EXPECT_EQ(console.execute("set Probe.mTag \"two words\""), "ok");
    EXPECT_EQ(probe->mTag, "two words");
    EXPECT_EQ(console.execute("set Probe.mOther \"Main\""), "ok");
    // The name was looked up and turned into the Probe on that object, here the very one that
    // holds the field.
    EXPECT_EQ(probe->mOther, probe);
    EXPECT_EQ(console.execute("set Probe.inValue \"x\"").rfind("error: Probe.inValue: expected an integer", 0), 0u);
    EXPECT_EQ(console.execute("set Probe.inValue 2.5").rfind("error:", 0), 0u);
    // Neither refused write, the string nor the fraction, has touched the 11 set above.
    EXPECT_EQ(probe->inValue, 11);
}

TEST_F(ConsoleTest, CallPassesJsonArgumentsAndPrintsResults) {
    EXPECT_EQ(console.execute("call Probe.add 2 3"), "5");
    EXPECT_EQ(console.execute("call Probe.bump"), "ok");
    EXPECT_EQ(probe->inValue, 4);
    EXPECT_EQ(console.execute("call Probe.note \"a b  c\""), "ok");
    // The argument is read as a JSON string, so the two blanks before "c" survive and the quotes
    // are gone.
    EXPECT_EQ(probeEvents().back(), "main:note:a b  c");
}

TEST_F(ConsoleTest, BadLinesPrintOneErrorLineEach) {
    // These cover unknown names, an index past the end, missing or malformed values, wrong
    // argument counts and types, bad counts and an unknown operator.
    const char* bad[] = {"get Nope.field",      "get Probe.nope",       "get Probe.arrList.9",
                         "get Probe.arrList.x", "set Probe.inValue",    "set Probe.inValue {oops",
                         "call Probe.add 1",    "call Probe.add 1 \"b\"", "call Probe.missing",
                         "frames -1",           "frames many",          "tap 1",
                         "click NoSuchObject",  "load",                 "flyaway",
                         "expect Probe.inValue ~ 3"};
    for (const char* line : bad) {
        const std::string out = console.execute(line);
        EXPECT_EQ(out.rfind("error: ", 0), 0u) << line << " -> " << out;
        EXPECT_EQ(out.find('\n'), std::string::npos) << line;
    }
    EXPECT_EQ(console.exitStatus(), 1);
}

// What does not fit is refused, not wrapped or run for ever.
TEST_F(ConsoleTest, ValuesAndCountsOutOfRangeAreErrors) {
    // Well-formed JSON, but nested 20,000 deep: code that recurses once per level could run out of
    // stack, so it has to be refused as a value, an argument and an expected value alike.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // 18446744073709551615 would wrap to -1 in an int, and 2147483648 is one more than an int
    // holds. "frames 10000001" does fit an int, so it shows that the count has a lower limit of
    // its own.
    const std::string bad[] = {"set Probe.inValue 18446744073709551615",
                               "set Probe.inValue 2147483648",
                               "set Probe.inValue -2147483649",
                               "set Probe.mSpeed 1e300",
                               "set Probe.arrList " + deep,
                               "call Probe.add " + deep + " 1",
                               "expect Probe.arrList == " + deep,
                               "frames 2147483648",
                               "frames 10000001",
                               "frames 1.5",
                               "seconds 1e300",
                               "seconds 100001",
                               "seconds -1"};
    for (const std::string& line : bad) {
        const std::string out = console.execute(line);
        EXPECT_EQ(out.rfind("error: ", 0), 0u) << line.substr(0, 60) << " -> " << out.substr(0, 80);
    }
    EXPECT_EQ(probe->inValue, 3);
    EXPECT_EQ(probe->mSpeed, 1.5f);
    // The largest int is still accepted, so the refusal above begins exactly one past it.
    EXPECT_EQ(console.execute("set Probe.inValue 2147483647"), "ok");
    EXPECT_EQ(probe->inValue, 2147483647);
}

// A bad line of megabytes is quoted by its head and tail, with the count left
// out between them; the cut never splits a character.
TEST_F(ConsoleTest, LongErrorLinesAreCutAroundTheBytesLeftOut) {
    const std::string big = std::string(5 << 20, 'x') + "END";
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Each "é" is two bytes. The 24 bytes of "error: no active object " and the "x" put the first
    // one at offset 25, so every "é" starts at an odd offset and a head cut to an even length
    // would split one.
    std::string accents;
    for (int i = 0; i < 1500; ++i) accents += "\xC3\xA9";  // "é"
    const std::pair<std::string, std::string> cases[] = {  // a line, and its whole error
        {"flyaway" + big, "error: unknown command flyaway" + big},
        {"set Probe.inValue {" + big, "error: not a JSON value: {" + big},
        {"get Probe." + big, "error: Probe has no field " + big},
        {"expect Probe.arrList == " + deep, "error: not a JSON value: " + deep},
        {"click x" + accents + "!", "error: no active object x" + accents + "!"},  // both cuts at odd bytes
    };
    for (const auto& [line, whole] : cases) {
        const std::string out = console.execute(line);
        const size_t mark = out.find(" ... (");
        ASSERT_NE(mark, std::string::npos) << out.substr(0, 80);
        // The mark is six bytes long, so the count starts at mark + 6; stoul stops at the blank
        // after the digits.
        const size_t count = std::stoul(out.substr(mark + 6));
        const std::string between = " ... (" + std::to_string(count) + " bytes left out) ... ";
        ASSERT_EQ(out.compare(mark, between.size(), between), 0) << out.substr(0, 80);
        // The output is head, note and tail. The head is mark bytes long, so what remains after
        // the note is the tail.
        const size_t tail = out.size() - mark - between.size();
        // The limit covers the quoted bytes alone; the note between them comes on top.
        EXPECT_LE(mark + tail, Console::kMaxErrorBytes);
        EXPECT_EQ(mark + count + tail, whole.size()) << "shown and left out make the whole line";
        EXPECT_EQ(out.substr(0, mark), whole.substr(0, mark));
        EXPECT_EQ(out.substr(out.size() - tail), whole.substr(whole.size() - tail));
        // Neither end of the cut falls inside a character.
        EXPECT_NE(out[mark - 1], '\xC3');
        EXPECT_NE(out[out.size() - tail], '\xA9');
    }
    EXPECT_EQ(console.execute("get Probe.nope"), "error: Probe has no field nope") << "short lines stay whole";
}

// A skipped line answers with an empty string, not "ok", and leaves the exit status at 0.
TEST_F(ConsoleTest, BlankAndCommentLinesAreSkipped) {
    EXPECT_EQ(console.execute(""), "");
    EXPECT_EQ(console.execute("   "), "");
    EXPECT_EQ(console.execute("# a note"), "");
    EXPECT_EQ(console.exitStatus(), 0);
}

TEST_F(ConsoleTest, ExpectComparesNumbersByValueAndCountsResults) {
    EXPECT_EQ(console.execute("expect Probe.inValue == 3.0"), "ok");
    EXPECT_EQ(console.execute("expect Probe.inValue >= 3"), "ok");
    EXPECT_EQ(console.execute("expect Probe.mSpeed < 2"), "ok");
    EXPECT_EQ(console.execute("expect Probe.arrList == [4,5,6]"), "ok");
    // A failed comparison reports the actual value and adds to the failed count, which makes four
    // passed and one failed here.
    EXPECT_EQ(console.execute("expect Probe.inValue != 3"), "error: expected Probe.inValue != 3, got 3");
    EXPECT_EQ(console.expectsPassed(), 4);
    EXPECT_EQ(console.expectsFailed(), 1);
}

// The keys are there even when no game component exists, so a reader can tell "not there" (null)
// from a misspelt name.
TEST_F(ConsoleTest, StateNamesMissingGameComponentsAsNull) {
    const Json s = jsonOf(console.execute("state"));
    for (const char* k : {"scene", "frame", "time", "mStatus", "mMode", "inLvPlay", "inScore", "inHeart", "bugs"})
        EXPECT_TRUE(s.contains(k)) << k;
    EXPECT_TRUE(s["mStatus"].is_null());
}

// The first cell of each row of docs/console.md's command table: "frames N", ...
std::vector<std::string> documentedCommands() {
    std::ifstream doc(std::string(SWATTER_SOURCE_DIR) + "/../docs/console.md");
    std::vector<std::string> rows;
    bool inCommands = false;
    for (std::string line; std::getline(doc, line);) {
        // Any other "## " heading ends the section; a "### " heading does not match and leaves it
        // open.
        if (line.rfind("## ", 0) == 0) inCommands = line == "## Commands";
        if (!inCommands || line.rfind("| `", 0) != 0) continue;
        // The row prefix takes three characters, so in "| `frames N` |" the closing backtick is at
        // 11 and substr(3, 8) gives "frames N".
        const size_t end = line.find('`', 3);
        if (end != std::string::npos) rows.push_back(line.substr(3, end - 3));
    }
    return rows;
}

std::vector<std::string> tableUsages() {
    std::vector<std::string> usages;
    for (const Console::Command& command : Console::commands()) usages.push_back(Console::usage(command));
    return usages;
}

TEST(ConsoleCommands, DocumentedTableListsEveryCommandInOrder) {
    const std::vector<std::string> documented = documentedCommands();
    // A document that cannot be opened also gives an empty list, so it fails here with a clear
    // message.
    ASSERT_FALSE(documented.empty()) << "no command table in docs/console.md";
    // Order counts as well: a new command needs its row at the same place in the document, spelt
    // as its usage text.
    EXPECT_EQ(documented, tableUsages());
}

TEST_F(ConsoleTest, HelpPrintsTheCommandTable) {
    const Json help = jsonOf(console.execute("help"));
    EXPECT_EQ(help, Json(tableUsages()));
    EXPECT_EQ(help.front(), "frames N");
    EXPECT_EQ(console.exitStatus(), 0);
}

TEST(ConsoleSplit, SplitsJsonValuesKeepingBlanksInsideStrings) {
    std::vector<std::string> out;
    std::string error;
    ASSERT_TRUE(Console::splitJsonValues(R"(1 "a b" [1, 2] {"k": "v w"} -2.5)", out, error));
    // Each piece is the raw text of one value, with its quotes and inner blanks, still to be
    // parsed.
    EXPECT_EQ(out, (std::vector<std::string>{"1", "\"a b\"", "[1, 2]", R"({"k": "v w"})", "-2.5"}));
    out.clear();
    EXPECT_FALSE(Console::splitJsonValues(R"(1 "unclosed)", out, error));
}
}  // namespace

namespace {
// Headless frames are a fixed --dt long: "seconds S" runs round(S / dt) of them,
// however the frame times add up in single precision.
TEST(ConsoleSecondsTest, HeadlessSecondsRunAWholeNumberOfFrames) {
    // 1 / 0.02 is 50 frames and 1.5 * 60 is 90; 0.26 / 0.1 is 2.6, which rounds up to 3. The
    // wanted counts below match these by index.
    const std::pair<float, const char*> cases[] = {{0.02f, "1"}, {1.0f / 60, "1.5"}, {0.1f, "0.26"}, {0.02f, "0"}};
    const int want[] = {50, 90, 3, 0};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Options o;
        o.headless = true;
        o.frameSeconds = cases[i].first;
        Engine engine{o};
        LineSource source;
        Console console{engine, source};
        EXPECT_EQ(console.execute("frames 10"), "ok");
        // The frame count is static, so the test takes the difference. The ten frames run first
        // put the clock away from zero, where summed frame times may already be slightly off.
        const int before = Time::frameCount();
        EXPECT_EQ(console.execute(std::string("seconds ") + cases[i].second), "ok");
        EXPECT_EQ(Time::frameCount() - before, want[i]) << "dt " << cases[i].first << ", seconds " << cases[i].second;
    }
}
}  // namespace
