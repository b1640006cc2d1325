/*
 * Fills and shows a notice dialog that hides itself in awake and stays hidden until setNotify is
 * called.
 */
#include "screens/control_notify.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(ControlNotify);

void ControlNotify::describe(Describer<ControlNotify>& d) {
    d.instance("mControlNotify", &ControlNotify::mControlNotify);
    DESCRIBE_FIELDS(d, mTextTitle, mTextDes);
    DESCRIBE_OPS(d, setNotify, btnClose);
}

ControlNotify* ControlNotify::mControlNotify = nullptr;

void ControlNotify::awake() {
    mControlNotify = this;
    gameObject()->setActive(false);
}

// Either label may be unset: its text is then dropped and the dialog still opens.
void ControlNotify::setNotify(std::string mtextTitleS, std::string mtextDesS) {
    if (mTextTitle) mTextTitle->text = std::move(mtextTitleS);
    if (mTextDes) mTextDes->text = std::move(mtextDesS);
    gameObject()->setActive(true);
}

void ControlNotify::btnClose() { gameObject()->setActive(false); }
