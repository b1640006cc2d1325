#pragma once
#include <map>
#include <vector>

// The 46 fixed object groups (numbered 0..45): lists of object ids from
// which turns draw their bugs. Id 11 (small spider) is in no group.
std::map<int, std::vector<int>> buildObjectGroups();
inline constexpr int OBJECT_GROUP_COUNT = 46;
