#pragma once
#include "platform/object/component.h"

class Button;

// The keyboard for a screen or a dialog: Escape clicks its back button,
// Enter and Space its focused button. Only the topmost active one answers,
// so an open dialog takes the keys from the screen under it.
class KeyButtons : public Component {
    COMPONENT(KeyButtons)
public:
    Button* mBtnBack = nullptr;
    Button* mBtnFocus = nullptr;

protected:
    void update() override;
};
