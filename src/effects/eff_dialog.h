#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

// A dialog that drops in with a bounce each time it is shown, from 1200
// layout units above its resting place at (0, 0); hidden, it waits up there.
class EffDialog : public Component {
    COMPONENT(EffDialog)
public:
    RectTransform* mRT = nullptr;

    void MoveRectTranform(Vec2 position);

protected:
    // Placed at the top before the dialog is first drawn, then dropped.
    void onEnable() override;
    void onDisable() override;
    // The anchored positions the drop starts and ends at.
    virtual Vec2 dropFrom() const { return {0, 1200}; }
    virtual Vec2 dropTo() const { return {0, 0}; }
};
