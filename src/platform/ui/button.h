#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json.h"
#include "platform/object/component.h"
#include "platform/object/record.h"

// One thing a button does when clicked: an operation by name on a component
// of the target object, or on the live static instance of the class when no
// target is given.
struct ButtonAction {
    GameObject* target = nullptr;
    std::string component;
    std::string op;
    Json args = Json::array();

    RECORD(ButtonAction);
};

// A button: a tap that begins and ends on it (nothing drawn above it catching
// the tap) clicks it and runs its actions in order.
class Button : public Component {
    COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<ButtonAction> onClick;
    float pressedShade = 0.82f;  // colour factor of the button's picture while held

    void click();
    void setPressed(bool pressed);

protected:
    void onDisable() override { setPressed(false); }

private:
    bool mPressed = false;
};
