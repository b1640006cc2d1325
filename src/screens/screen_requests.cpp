#include "core/screen_requests.h"

#include "screens/control_audio.h"
#include "screens/control_notify.h"
#include "screens/control_scene.h"
#include "screens/game_pause.h"

namespace screens {

void showPause() {
    if (GamePause::mGP) GamePause::mGP->showPause();
}

bool showNotice(const std::string& title, const std::string& text) {
    if (!ControlNotify::mControlNotify) return false;
    ControlNotify::mControlNotify->setNotify(title, text);
    return true;
}

void requestMenu() {
    if (ControlScene::mControl) ControlScene::mControl->sendSceneMenu();
}

void playButtonSound() {
    if (ControlAudio::mAudio) ControlAudio::mAudio->mSoundButton();
}

}  // namespace screens
