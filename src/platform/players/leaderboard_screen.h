#pragma once
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object/component.h"
#include "platform/players/player_services.h"
#include "platform/scene/prefab.h"

class GameObject;
class Text;

// The local leaderboard screen: the week's best scores, one row each (rank,
// name, score), the player's own row in its own colour; Close destroys it.
class LeaderboardScreen : public Component {
    COMPONENT(LeaderboardScreen)
public:
    static constexpr int ROWS_SHOWN = 10;
    static constexpr float ROW_GAP = 8;
    Prefab mRowTemplate;
    GameObject* mRows = nullptr;  // the column the rows go in
    Text* mTextEmpty = nullptr;   // shown while the week has no scores
    Color mColorOwn{1, 0.84f, 0.2f, 1};

    void showRows(const std::vector<ScoreEntry>& rows, const std::string& ownName);
    void btnClose();
};
