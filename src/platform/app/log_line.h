#pragma once
#include <string>

#include "platform/object/describe.h"

// Writes a fixed line to the debug log when its operation is called; lets a
// scene's button show in the log that it was clicked.
class LogLine : public Component {
    COMPONENT(LogLine)
public:
    std::string mText;
    int inWritten = 0;  // how many times it was written

    static void describe(Describer<LogLine>& d) {
        d.field("mText", &LogLine::mText).field("inWritten", &LogLine::inWritten).op("write", &LogLine::write);
    }
    void write();
};
