/*
 * Installs an error handler in ALSA that rebuilds each message as one line and passes it to the
 * debug log.
 */
#include "platform/desktop/alsa_messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include <alsa/error.h>

#include "platform/log.h"

namespace {
// The same text ALSA's own printer writes, as one debug-log line.
void alsaMessageToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    // Longer messages are cut to 511 characters; vsnprintf ends the text with a null character.
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string out = std::string("ALSA lib ") + (file ? file : "?") + ":" + std::to_string(line) + ":(" +
                      (function ? function : "?") + ") " + text;
    // Zero carries no error code, so no description is added.
    if (err != 0) out += std::string(": ") + snd_strerror(err);
    Log::debug(out);
}
}  // namespace

void routeAlsaMessagesToLog() { snd_lib_error_set_handler(alsaMessageToLog); }
