#pragma once
#include "platform/object/component.h"

class RectTransform;

// Scrolls its content up and down: a finger (or the mouse) dragged over the
// view moves it along, and the mouse wheel moves it by `wheelStep`; not when
// the finger lands, or the mouse rests, on something drawn above the view. A drag
// longer than a few pixels presses no button. Content out of its range
// (minY to maxY of its anchored y), put there by a drag or by the scene,
// eases back into range while no finger holds it.
class ScrollView : public Component {
    COMPONENT(ScrollView)
public:
    RectTransform* content = nullptr;
    float minY = 0;
    float maxY = 0;
    float wheelStep = 160;
    float dragSlop = 12;  // pixels a finger may wander and still tap

    bool isDragging() const { return mFinger != kNone; }

protected:
    void update() override;

private:
    static constexpr int kNone = -100000;
    int mFinger = kNone;
    float mLastY = 0, mStartY = 0;
    bool mMoved = false;
};
