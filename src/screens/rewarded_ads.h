#pragma once
#include <functional>
#include <string>

// A rewarded advertisement for the panels of the screens: the daily quota is
// not consulted, the gap between rewarded advertisements applies. Error and
// not-ready tell the player with the shared notices. onSuccess runs a frame
// or more later, possibly after the scene changed: it must reach its panel
// through the panel's static instance, never through a captured pointer.
void showRewardedAd(std::function<void()> onSuccess);

// Gold one watched rewarded advertisement gives.
constexpr int GOLD_ADS = 100;

// "You get 100 gold.Your current gold amount is 130."
std::string goldNotice(int amount, int gold);
