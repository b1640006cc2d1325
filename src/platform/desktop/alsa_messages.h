#pragma once

// ALSA prints its own errors straight to standard error, a dozen lines when
// there is no sound card. This sends them to the debug log instead, so a
// machine without sound says so in one line of ours. Call before SDL's
// audio starts; SDL loads the same libasound and so uses the same handler.
void routeAlsaMessagesToLog();
