#pragma once

class Engine;

// In the browser build, lets the page's script run console lines between
// frames: Module.ccall("swatter_console", "string", ["string"], [line])
// returns the line's one line of output (see docs/console.md). Elsewhere it
// does nothing: the desktop's console reads a script (--script).
void openPageConsole(Engine& engine);
