/*
 * Splits a text into a prefix and its final digits, then tweens the number from 0 while writing
 * the prefix back before it.
 */
#include "effects/eff_count_up.h"

#include <cctype>
#include <cmath>

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(EffCountUp);

void EffCountUp::describe(Describer<EffCountUp>& d) {
    DESCRIBE_FIELDS(d, mTimeCount);
    DESCRIBE_OPS(d, UpdateCount);
}

void EffCountUp::onEnable() {
    mText = getComponent<Text>();
    if (!mText) return;
    const std::string& shown = mText->text;
    size_t digits = shown.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(shown[digits - 1]))) --digits;
    // Nine digits at most, so that stoi cannot overflow an int. "Score: 120" gives the prefix
    // "Score: " and the target 120.
    if (digits == shown.size() || shown.size() - digits > 9) return;
    mPrefix = shown.substr(0, digits);
    TweenParams count;
    count.from = 0.0f;
    count.to = static_cast<float>(std::stoi(shown.substr(digits)));
    count.duration = mTimeCount;
    count.onUpdate = "UpdateCount";
    // `shown` refers to the live text, so this overwrite must follow the parsing above.
    UpdateCount(0);
    Tweener::main().start(this, count);
}

void EffCountUp::UpdateCount(float mValue) {
    if (mText) mText->text = mPrefix + std::to_string(static_cast<int>(std::lround(mValue)));
}
