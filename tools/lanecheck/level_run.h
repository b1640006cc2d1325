#pragma once
#include <string>

#include "lane_player.h"

class Engine;

// What one lane level is made of and how a simulated player did in it.
struct LevelResult {
    int level = 0;
    int speed = 0;
    int target = 0;
    int matrices = 0;
    int cells = 0;       // ordinary cells: what scores
    int bombs = 0;
    int maxScore = 0;    // every ordinary bug perfect
    float seconds = 0;   // play time of the run
    float density = 0;   // ordinary bugs crossing the line per second
    int score = 0;
    bool won = false;
    bool heartLost = false;
    float lowestCreation = 0;  // canvas y of the lowest bug at its creation
    std::string fault;         // set when the level could not be played
};

// Plays lane level `level` once in the running engine with the given skill.
LevelResult playLevel(Engine& engine, int level, const PlayerSkill& skill, unsigned seed);
