#pragma once
#include "effects/par_faller.h"

// A faller in layout units: its anchored position sinks, the speed in
// layout units per second.
class ParMovePos : public ParFaller {
    COMPONENT(ParMovePos)
public:
    RectTransform* mRT = nullptr;

protected:
    void start() override;
    Vec2 fallPosition() const override;
    void setFallPosition(Vec2 p) override;

private:
    RectTransform& moved() const;
};
