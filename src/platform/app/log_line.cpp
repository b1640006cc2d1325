#include "platform/app/log_line.h"

#include "platform/log.h"
#include "platform/object/describe.h"

REGISTER_COMPONENT(LogLine);

void LogLine::describe(Describer<LogLine>& d) {
    d.field("mText", &LogLine::mText).field("inWritten", &LogLine::inWritten).op("write", &LogLine::write);
}

void LogLine::write() {
    ++inWritten;
    Log::line(mText);
}
