#pragma once
#include "platform/math.h"
#include "platform/object/component.h"

class Graphic;

// What the colour effects share: from their start until their object is
// destroyed, the colour of a graphic on their object runs back and forth
// between two ends, one pass in mTimeUpdate, each step through UpdateColor.
class EffColorPingPong : public Component {
    COMPONENT(EffColorPingPong)
public:
    float mTimeUpdate = 0;  // seconds of one pass

    void UpdateColor(Color newColor);

protected:
    void start() override;
    // Finds the graphic at start and keeps it in the subclass's own field.
    virtual Graphic* lookUpGraphic() = 0;
    virtual Graphic* graphic() const = 0;
    // The ends of a pass, given the graphic's colour at start.
    virtual Color passFrom(Color own) const = 0;
    virtual Color passTo(Color own) const = 0;
};
