#pragma once

class World;

// Ties the engine's services to a world's lifecycle: delayed calls, routines,
// tweens and pressed buttons of a component go when it is destroyed; its
// tweens and routines end when it is disabled.
void connectWorldServices(World& world);
