#pragma once
#include "platform/object/component.h"

class Image;

// The black overlay a scene opens under: it fades from opaque to clear in
// one second of game time, then removes its object.
class EffSceneAppear : public Component {
    COMPONENT(EffSceneAppear)
public:
    Image* mImage = nullptr;
    float anpha = 1;  // the overlay's opacity

protected:
    void start() override;
    void update() override;
};
