#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace {
// Debug lines are a developer's trace: the console's `log` reads them like
// any line, but a normal run does not print them.
TEST(LogTest, DebugLinesReachStandardErrorOnlyWhenAskedFor) {
    struct Case {
        bool showDebug;
        const char* printed;
    };
    const Case cases[] = {{false, "plain\n"}, {true, "plain\ntrace\n"}};
    for (const Case& c : cases) {
        Log::drain();
        Log::setShowDebug(c.showDebug);
        testing::internal::CaptureStderr();
        Log::line("plain");
        Log::debug("trace");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << "shown: " << c.showDebug;
        EXPECT_EQ(Log::drain(), (std::vector<std::string>{"plain", "trace"}));
    }
    Log::setShowDebug(false);
}
}  // namespace
