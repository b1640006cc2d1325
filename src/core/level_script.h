#pragma once
#include <string>
#include <vector>

// The tokens of a level script: every "/n" becomes a blank, pairs of blanks
// fold into one twice over (so runs of up to four blanks become one), and the
// text is split at single blanks. Empty tokens are kept; they read as
// unrecognised commands.
std::vector<std::string> splitLevelScript(const std::string& text);

// A decimal integer with an optional sign, and nothing else.
bool parseScriptInt(const std::string& token, int& out);
