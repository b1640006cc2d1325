/*
 * Runs a count down each frame at a drawn speed and writes its whole part to the text.
 */
#include "effects/ui_par_text.h"

#include <string>

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/random.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(UIParText);

void UIParText::describe(Describer<UIParText>& d) {
    DESCRIBE_FIELDS(d, mTimeScaleMin, mTimeScaleMax, inTimeScale, mTime, mText);
}

void UIParText::start() {
    mText = getComponent<Text>();
    inTimeScale = 1;
    mTime = 0.1f;
}

void UIParText::update() {
    mTime -= Time::deltaTime() * static_cast<float>(inTimeScale);
    if (mTime < 0) {
        inTimeScale = Random::range(mTimeScaleMin, mTimeScaleMax);
        // The cast below drops the fraction, so 9.9 shows as 9 and 1.1 as 1: a new count starts
        // between 1 and 9.
        mTime = Random::range(1.1f, 9.9f);
        return;  // the text keeps its digit for this frame
    }
    if (mText) mText->text = std::to_string(static_cast<int>(mTime));
}
