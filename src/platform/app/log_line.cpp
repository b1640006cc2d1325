#include "platform/app/log_line.h"

#include "platform/log.h"

REGISTER_COMPONENT(LogLine);

void LogLine::write() {
    ++inWritten;
    Log::line(mText);
}
