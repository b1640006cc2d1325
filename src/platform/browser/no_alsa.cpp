#include "platform/desktop/alsa_messages.h"

// A browser plays through Web Audio: there are no ALSA messages to route.
void routeAlsaMessagesToLog() {}
