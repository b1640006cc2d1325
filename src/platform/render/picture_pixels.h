#pragma once
#include "platform/render/renderer.h"

// Cuts a decoded picture down to the part that shows: its fully clear
// margins go, but for one clear pixel kept around what is left, so that a
// sample just outside the content (a radial fill's rim, the texture's edge
// under linear filtering) still reads clear. Only done when it saves at
// least an eighth of the pixels; a banner or a word drawn on a large page
// then costs its own size. Also tells whether every pixel is opaque.
void cropToContent(PictureImage& image);
