#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/object/world_service.h"
#include "platform/render/sprite.h"

// One row of a leaderboard.
struct ScoreEntry {
    std::string userName;
    int64_t value = 0;
    int rank = 0;  // 1 is the best
};

// What a game-services client offers: sign-in of the local user, a profile
// picture, scores reported to leaderboards, the weekly rank read back and a
// leaderboard screen. Completions come later, on the main thread, from pump().
class PlayerServices {
public:
    using Done = std::function<void(bool success)>;
    using ScoresDone = std::function<void(std::optional<ScoreEntry> own)>;
    virtual ~PlayerServices() = default;

    virtual bool isSignedIn() const = 0;
    virtual void signIn(Done done) = 0;
    virtual void signOut() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void authenticate(Done done) = 0;
    virtual Sprite profileImage() const = 0;  // none when the user has none
    virtual void reportScore(const std::string& board, int64_t value, Done done) = 0;
    // The player's own weekly entry of a board, or none when it holds none.
    virtual void loadWeeklyScores(const std::string& board, int rows, ScoresDone done) = 0;
    virtual void showWeeklyLeaderboard(const std::string& board) = 0;
    // Delivers the completions that are due.
    virtual void pump() = 0;
};

// The provider the game talks to in the current world; none until one is activated.
class Social : public WorldService {
public:
    static Social& main() { return currentService<Social>(); }
    static PlayerServices* active() { return main().mActive.get(); }
    void activate(std::unique_ptr<PlayerServices> provider) { mActive = std::move(provider); }

private:
    std::unique_ptr<PlayerServices> mActive;
};
