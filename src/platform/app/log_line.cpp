/*
 * Registers a component whose write operation raises a counter, then logs the component's text.
 */
#include "platform/app/log_line.h"

#include "platform/log.h"
#include "platform/object/describe.h"

REGISTER_COMPONENT(LogLine);

void LogLine::describe(Describer<LogLine>& d) {
    DESCRIBE_FIELDS(d, mText, inWritten);
    DESCRIBE_OPS(d, write);
}

void LogLine::write() {
    ++inWritten;
    Log::line(mText);
}
