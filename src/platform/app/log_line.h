#pragma once
#include <string>

#include "platform/object/component.h"

// Writes a fixed line to the debug log when its operation is called; lets a
// scene's button show in the log that it was clicked.
class LogLine : public Component {
    COMPONENT(LogLine)
public:
    std::string mText;
    int inWritten = 0;  // how many times it was written

    void write();
};
