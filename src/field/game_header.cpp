/*
 * Sets up the strip for the mode in play, then keeps it in step with the public inScore and
 * inHeart. Start chooses which parts show; the late update compares the shown score and hearts
 * with the real ones and redraws on a difference. When a heart change leaves none, it passes the
 * event to the game control.
 */
#include "field/game_header.h"

#include <algorithm>

#include "core/control_data.h"
#include "core/control_games.h"
#include "core/screen_requests.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/random.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(GameHeader);

void GameHeader::describe(Describer<GameHeader>& d) {
    d.instance("mGH", &GameHeader::mGH);
    DESCRIBE_FIELDS(d, inScore, inScoreDisplay, inScoreBestDisplay, mTextScoreBest, mTextLevels, isHeart, inHeart,
                    inHeartUpdate, arrImgHeart, mColorHeartActive, mColorHeartUnactive, mScorePass, mBarTile,
                    mBarTileFill, mTileText, arrItemEff, mBtnThunder);
    DESCRIBE_OPS(d, btnPause, runTileOver);
}

GameHeader* GameHeader::mGH = nullptr;

namespace {
void show(GameObject* go, bool on) {
    if (go) go->setActive(on);
}
void show(Component* c, bool on) {
    if (c) c->gameObject()->setActive(on);
}
void setText(Text* t, const std::string& s) {
    if (t) t->text = s;
}
// Pads to two digits: 7 gives "Level: 07", 12 gives "Level: 12".
std::string levelLabel(int level) { return std::string("Level: ") + (level < 10 ? "0" : "") + std::to_string(level); }
}  // namespace

void GameHeader::awake() {
    // Registered early: the level script sets the tile target through it.
    mGH = this;
    inHeart = 3;
}

void GameHeader::start() {
    mGH = this;
    inHeart = 3;
    // Differs from the 3 hearts (1 in tile mode) set here, so the first late update sees a change
    // and paints the icons.
    inHeartUpdate = 0;
    ControlData* data = ControlData::mControlData;
    Image* background = getComponent<Image>();
    switch (gameMode()) {
        case MODE_PLAY:
            isHeart = true;
            setText(mTextLevels, levelLabel(data ? data->inLvPlay : 1));
            show(mTextScoreBest, false);
            show(mBarTile, false);
            break;
        case MODE_ENDLESS:
            isHeart = true;
            inScoreBestDisplay = data ? data->inScoreBest : 0;
            setText(mTextScoreBest, "Best: " + std::to_string(inScoreBestDisplay));
            setText(mTextLevels, "Score: " + std::to_string(inScore));
            show(mBarTile, false);
            break;
        case MODE_MISSION:
            isHeart = true;
            for (size_t i = 1; i < 3 && i < arrItemEff.size(); ++i) show(arrItemEff[i], false);
            show(mTextScoreBest, false);
            show(mTextLevels, false);
            show(mBarTile, false);
            break;
        case MODE_RELAX:
            isHeart = false;
            show(mBarTile, false);
            show(mTextScoreBest, false);
            show(mTextLevels, false);
            // The image sits on the header's own object, so it is made transparent; deactivating
            // that object would switch off the header too.
            if (background) background->color = {1, 1, 1, 0};
            for (Image* heart : arrImgHeart) show(heart, false);
            break;
        case MODE_TILE:
            isHeart = true;
            // Overrides the 3 set above. The icons are hidden, but isHeart stays true, so losing
            // this one heart still raises the offer.
            inHeart = 1;
            for (GameObject* gauge : arrItemEff) show(gauge, false);
            show(mBtnThunder, false);
            if (background) background->color = {1, 1, 1, 0};
            show(mBarTile, true);
            show(mTextLevels, false);
            show(mTextScoreBest, false);
            for (Image* heart : arrImgHeart) show(heart, false);
            inScoreDisplay = 0;
            drawTileProgress();
            break;
        default: break;
    }
}

void GameHeader::lateUpdate() {
    const int mode = gameMode();
    if (mode == MODE_TILE && inScoreDisplay != inScore) {
        // Counts up one point a frame, throbbing while it does.
        float s = 1;
        // Counting goes upward only: a shown figure above the score stays where it is.
        if (inScoreDisplay < inScore) {
            ++inScoreDisplay;
            s = Random::range(1.1f, 1.2f);
        }
        if (mTileText) mTileText->rect().localScale = {s, s, s};
        drawTileProgress();
    } else if (mode == MODE_ENDLESS && inScoreDisplay != inScore) {
        // Endless jumps straight to the score. The shown best rises with it, but is not stored
        // here.
        inScoreDisplay = inScore;
        setText(mTextLevels, "Score: " + std::to_string(inScoreDisplay));
        if (inScoreBestDisplay < inScore) {
            inScoreBestDisplay = inScore;
            setText(mTextScoreBest, "Best: " + std::to_string(inScoreBestDisplay));
        }
    }
    // Acting only on a change sends the offer below once per change to zero or less, not in every
    // frame.
    if (!isHeart || inHeart == inHeartUpdate) return;
    inHeartUpdate = inHeart;
    // The cast keeps the comparison signed: a count of -1 must leave every icon inactive, not turn
    // into a huge unsigned number.
    for (size_t i = 0; i < arrImgHeart.size(); ++i)
        if (arrImgHeart[i]) arrImgHeart[i]->color = static_cast<int>(i) < inHeart ? mColorHeartActive : mColorHeartUnactive;
    if (inHeart <= 0 && ControlGames::mCG) ControlGames::mCG->sendStatusBuyLife();
}

void GameHeader::drawTileProgress() {
    setText(mTileText, std::to_string(inScoreDisplay) + "/" + std::to_string(mScorePass));
    // 30 of 120 fills the bar to 0.25, and a score past the target keeps it full. A target of 0
    // gives an empty bar instead of a division by zero.
    if (mBarTileFill)
        mBarTileFill->fillAmount =
            mScorePass > 0 ? std::clamp(static_cast<float>(inScoreDisplay) / mScorePass, 0.0f, 1.0f) : 0;
}

void GameHeader::onDestroy() {
    arrImgHeart.clear();
    arrItemEff.clear();
}

void GameHeader::btnPause() {
    if (gameStatus() == GAMES_PLAY) screens::showPause();
}

// Judges by the real score, as the shown one may still be counting up.
void GameHeader::runTileOver() { screens::showGameEnd(inScore >= mScorePass, inScore); }
