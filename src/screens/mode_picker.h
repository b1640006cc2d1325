#pragma once
#include "platform/object/component.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

// A plain home screen until the main menu arrives: one button per mode, a
// level stepper and the audio switches. Each play button sets the mode and
// asks for the playing scene; the switch icons follow the audio controller.
class ModePicker : public Component {
    COMPONENT(ModePicker)
public:
    Text* mTextLevel = nullptr;
    Image* mImgMusic = nullptr;
    Image* mImgSound = nullptr;
    // The switch icons for each state of the audio controller's switches.
    Sprite mSpriteMusicOn, mSpriteMusicOff;
    Sprite mSpriteSoundOn, mSpriteSoundOff;

    void btnMode(int mode);
    void btnLevel(int step);

protected:
    void start() override { showLevel(); }
    void update() override;

private:
    int mShownMusic = -1, mShownSound = -1;
    void showLevel();
};
