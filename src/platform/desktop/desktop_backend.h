#pragma once
#include <memory>

#include "platform/app/backend.h"

// The backend of the desktop build: an SDL window (or none, headless), SDL
// drawing and sound, and libcurl for web requests.
std::unique_ptr<Backend> makeDesktopBackend();
