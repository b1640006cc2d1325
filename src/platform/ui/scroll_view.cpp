#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/time/time.h"
#include "platform/ui/camera.h"
#include "platform/ui/pointer_events.h"

REGISTER_COMPONENT(ScrollView);

void ScrollView::describe(Describer<ScrollView>& d) { DESCRIBE_FIELDS(d, content, minY, maxY, wheelStep, dragSlop); }

void ScrollView::update() {
    if (!content) return;
    const CanvasFit& fit = Camera::main().fit();
    const float pixelsPerUnit = fit.scale > 0 ? fit.scale : 1;
    Vec2& at = content->anchoredPosition;
    const Touch* held = nullptr;
    for (const Touch& t : Input::touches()) {
        // A finger that lands on something drawn above the view (an open
        // dialog) is that thing's, not a drag of the view.
        if (mFinger == kNone && t.phase == TouchPhase::Began &&
            !PointerEvents::main().coveredAt(*gameObject()->world(), t.position, fit, gameObject())) {
            mFinger = t.fingerId;
            mLastY = mStartY = t.position.y;
            mMoved = false;
        }
        if (t.fingerId == mFinger) held = &t;
    }
    if (held) {
        if (!mMoved && std::fabs(held->position.y - mStartY) > dragSlop) {
            mMoved = true;
            PointerEvents::main().cancel(mFinger);
        }
        // Screen y grows downward, canvas y upward: a finger moving up lifts the content.
        if (mMoved) at.y += (mLastY - held->position.y) / pixelsPerUnit;
        mLastY = held->position.y;
        if (held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) mFinger = kNone;
    } else {
        mFinger = kNone;
    }
    if (const float notches = Input::wheelDelta();
        notches != 0 && !PointerEvents::main().coveredAt(*gameObject()->world(), Input::mousePosition(), fit, gameObject()))
        at.y = std::clamp(at.y - notches * wheelStep, minY, std::max(minY, maxY));
    if (!isDragging()) {
        // Ease back into range, most of the way within a quarter second.
        const float target = std::clamp(at.y, minY, std::max(minY, maxY));
        const float k = std::min(1.0f, Time::unscaledDeltaTime() * 12);
        at.y += (target - at.y) * k;
        if (std::fabs(target - at.y) < 0.5f) at.y = target;
    }
}
