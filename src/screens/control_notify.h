#pragma once
#include <string>

#include "platform/object/component.h"

#include "platform/ui/text.h"

// The notice dialog of the current scene: a title, a text and a close
// button. A new notice overwrites the one shown; there is no queue.
class ControlNotify : public Component {
    COMPONENT(ControlNotify)
public:
    static ControlNotify* mControlNotify;
    Text* mTextTitle = nullptr;
    Text* mTextDes = nullptr;

    void setNotify(std::string mtextTitleS, std::string mtextDesS);
    void btnClose();

protected:
    void awake() override;
};
