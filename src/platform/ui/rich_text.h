#pragma once
#include <string>
#include <vector>

#include "platform/render/renderer.h"

// Splits text with colour markup into runs: "<color=green>3</color> left",
// "<color=#ff8800>", nested tags, "<b>", "<i>" and "<size=N>" are accepted and
// their markup dropped. A tag that does not parse stays as plain text.
std::vector<TextSpan> parseRichText(const std::string& text, Color base);
// A colour by markup name ("green", "#RRGGBB", "#RRGGBBAA"); false when unknown.
bool parseMarkupColor(const std::string& name, Color& out);
