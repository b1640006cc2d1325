#pragma once
#include "platform/math.h"
#include "platform/object/component.h"
#include "platform/render/sprite.h"
#include "platform/scene/prefab.h"

class Image;
class ObjectItem;
class Text;

// The thunder button of the in-game header. A tap during play spends one
// charge: lightning strikes every bug on the field but the robots, each
// killed as a lethal tap kills it (its score; in a mission, a target's row,
// while a decoy costs no heart). With no charge the button is greyed and a
// tap opens the shop on its items tab.
class HeaderThunder : public Component {
    COMPONENT(HeaderThunder)
public:
    Text* mTextCount = nullptr;  // the charges left; "+" when none
    Image* mImgButton = nullptr;
    Sprite mSpriteReady, mSpriteEmpty;  // the button's face with and without a charge
    Image* mImgIcon = nullptr;
    Color mColorIconEmpty{0.55f, 0.55f, 0.55f, 0.85f};  // the bolt's tint without a charge
    Prefab mFlash;  // over the field, once a strike
    Prefab mBolt;   // on each struck bug
    int inThunderShown = -1;  // the count last drawn

    void btnThunder();
    // Strikes the field: the number of bugs killed (0: no charge is spent).
    int runThunder();

protected:
    void lateUpdate() override;

private:
    void strike(ObjectItem* bug);
    void drawCount(int charges);
};
