#pragma once
#include "platform/object/component.h"

// The panel that opens the first lane level: it explains the lanes, and its
// OK button starts play. In every other level it removes itself at once.
class GameTileTutorial : public Component {
    COMPONENT(GameTileTutorial)
public:
    void buttonOk();

protected:
    void awake() override;
};
