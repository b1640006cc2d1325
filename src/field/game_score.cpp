/*
 * Adds points to the header's total and shows them as pop-ups, and clones the marks left by
 * touches and deaths. A pop-up is free while its game object is inactive: setTextScore takes the
 * first such one, setText activates it and starts its growth, and end deactivates it for reuse.
 * Nothing is created for a score, so the pool's size limits how many show at once.
 */
#include "field/game_score.h"

#include "core/control_games.h"
#include "field/game_header.h"
#include "field/game_level.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/saturate.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(GameScore);
REGISTER_COMPONENT(GameScoreText);

void GameScore::describe(Describer<GameScore>& d) {
    d.instance("mGS", &GameScore::mGS);
    DESCRIBE_FIELDS(d, arrScore, mGameTouch, mGameDead, isDisplayScore, mRT);
    DESCRIBE_OPS(d, setTextScore, setGameTouchEff, setGameObjectDead);
}

void GameScoreText::describe(Describer<GameScoreText>& d) {
    DESCRIBE_FIELDS(d, mText);
    DESCRIBE_OPS(d, setText);
}

GameScore* GameScore::mGS = nullptr;

void GameScore::start() {
    mGS = this;
    const int mode = gameMode();
    isDisplayScore = mode == MODE_ENDLESS || mode == MODE_TILE;
    mRT = &rect();
}

// Drops the pointers only; the pop-up objects are not destroyed here.
void GameScore::onDestroy() { arrScore.clear(); }

void GameScore::setTextScore(int inScore, Vec2 mRTPos) {
    // Added before the display tests, so the points count in modes without pop-ups too. The sum
    // stops at the int limit instead of wrapping.
    if (GameHeader::mGH) GameHeader::mGH->inScore = addSaturating(GameHeader::mGH->inScore, inScore);
    if (inScore == 0 || !isDisplayScore) return;
    for (GameScoreText* popup : arrScore)
        if (popup && !popup->gameObject()->activeSelf()) {
            popup->setText(inScore, mRTPos);
            return;
        }
    // Every pop-up is showing: the score counts all the same.
}

void GameScore::setGameTouchEff(Vec3 mPos) {
    if (!mGameTouch) return;
    if (GameObject* go = Resources::instantiate(mGameTouch, gameObject())) go->rect().setWorldPosition(mPos);
}

void GameScore::setGameObjectDead(Vec3 mPos) {
    GameLevel* level = GameLevel::mGL;
    // Marks go on the level's bug layer; without one the mark is skipped, with no content fault
    // raised.
    if (!mGameDead || !level || level->arrLayout.empty() || !level->arrLayout[0]) return;
    if (GameObject* go = Resources::instantiate(mGameDead, level->arrLayout[0]->gameObject()))
        go->rect().setWorldPosition(mPos);
}

void GameScoreText::start() {
    GrowFade::start();
    mText = getComponent<Text>();
    // Inactive means free, so this is what first makes the pop-up available to setTextScore.
    gameObject()->setActive(false);
    mTimeUpdate = 0;
}

void GameScoreText::setText(int inScore, Vec2 mPos) {
    gameObject()->setActive(true);
    if (mText) {
        mText->text = "+" + std::to_string(inScore);
        // Back to opaque white, since the last fade may have left the text transparent.
        mText->color = {1, 1, 1, 1};
    }
    if (!mRT) mRT = &rect();
    mRT->anchoredPosition = mPos;
    mTimeUpdate = 1.1f;
    startGrowing();
}

Graphic* GameScoreText::fadingGraphic() const { return mText; }

void GameScoreText::end() { gameObject()->setActive(false); }
