#pragma once
#include <string>

#include "platform/object/component.h"

class Text;

// Counts the number its text ends in up from 0 at every showing, over
// mTimeCount seconds, keeping the text before the number ("Score: 120").
// A text that ends in no number is left alone.
class EffCountUp : public Component {
    COMPONENT(EffCountUp)
public:
    float mTimeCount = 0.8f;

    void UpdateCount(float mValue);

protected:
    void onEnable() override;

private:
    Text* mText = nullptr;
    std::string mPrefix;
};
