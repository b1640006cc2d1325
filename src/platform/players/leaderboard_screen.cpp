/*
 * Opens the leaderboard panel for LocalPlayers and fills it. showWeeklyLeaderboard instantiates
 * the template and hands this week's sorted rows to showRows, which creates one row object per
 * entry under mRows. showRows adds rows and removes none, so it expects a fresh panel.
 */
#include "platform/players/leaderboard_screen.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/rect_transform.h"
#include "platform/object/world.h"
#include "platform/players/local_players.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(LeaderboardScreen);

void LeaderboardScreen::describe(Describer<LeaderboardScreen>& d) {
    DESCRIBE_FIELDS(d, mRowTemplate, mRows, mTextEmpty, mColorOwn);
    DESCRIBE_OPS(d, btnClose);
}

namespace {
void setLabel(GameObject* row, const char* child, const std::string& text, const Color* color) {
    GameObject* go = row->findChild(child);
    Text* label = go ? go->getComponent<Text>() : nullptr;
    // A row template may leave out a child or its Text; that label is then skipped.
    if (!label) return;
    label->text = text;
    if (color) label->color = *color;
}
}  // namespace

void LeaderboardScreen::showRows(const std::vector<ScoreEntry>& rows, const std::string& ownName) {
    if (mTextEmpty) mTextEmpty->gameObject()->setActive(rows.empty());
    if (!mRows || !mRowTemplate) return;
    for (size_t i = 0; i < rows.size() && i < ROWS_SHOWN; ++i) {
        GameObject* row = Resources::instantiate(mRowTemplate, mRows);
        if (!row) return;
        const ScoreEntry& e = rows[i];
        // Rows run down from the top of the column.
        const float step = row->rect().sizeDelta.y + ROW_GAP;
        // The offset counts from the column's middle. With a column 400 high and rows of 32, step
        // is 40, so the first rows sit at 180 and 140.
        row->rect().anchoredPosition = {0, mRows->rect().size().y * 0.5f - step * (static_cast<float>(i) + 0.5f)};
        const Color* own = e.userName == ownName ? &mColorOwn : nullptr;
        row->name = own ? "RowOwn" : "Row" + std::to_string(e.rank);
        setLabel(row, "Rank", std::to_string(e.rank), own);
        setLabel(row, "Name", e.userName, own);
        setLabel(row, "Score", std::to_string(e.value), own);
    }
}

// The world defers the actual destruction, so this component outlives the call.
void LeaderboardScreen::btnClose() { gameObject()->world()->destroy(gameObject()); }

// Local players open this screen; the rest of LocalPlayers needs no object header.
void LocalPlayers::showWeeklyLeaderboard(const std::string& board) {
    (void)board;
    GameObject* panel = Resources::instantiate(Resources::load(SCREEN_TEMPLATE), nullptr);
    if (!panel) return;
    if (auto* screen = panel->getComponent<LeaderboardScreen>()) screen->showRows(weeklyRows(), mUser);
}
