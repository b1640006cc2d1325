#pragma once
#include "platform/object/describe.h"

#include "platform/ui/text.h"

// A plain home screen until the main menu arrives: one button per mode and a
// level stepper. Each play button sets the mode and asks for the playing scene.
class ModePicker : public Component {
    COMPONENT(ModePicker)
public:
    Text* mTextLevel = nullptr;

    static void describe(Describer<ModePicker>& d) {
        d.field("mTextLevel", &ModePicker::mTextLevel)
            .op("btnMode", &ModePicker::btnMode)
            .op("btnLevel", &ModePicker::btnLevel);
    }

    void btnMode(int mode);
    void btnLevel(int step);

protected:
    void start() override { showLevel(); }

private:
    void showLevel();
};
