/*
 * Builds a new map from group number to object ids out of a constant table, so a caller may change
 * its result without touching the table.
 */
#include "core/object_groups.h"

std::map<int, std::vector<int>> buildObjectGroups() {
    // A list's place in the table is its group number: {0, 1, 2} is group 4. Inserting a list in
    // the middle renumbers those after it, and a missing one at the end would leave an empty
    // group.
    static const std::vector<int> kGroups[OBJECT_GROUP_COUNT] = {
        {0},           {0, 1},        {0, 2},           {0, 3},       {0, 1, 2},    {1, 2, 3},  {0, 1, 4},
        {2, 3, 4},     {3, 4},        {0, 1, 5},        {2, 3, 5},    {4, 5},       {3, 4, 5},  {0, 1, 6},
        {2, 3, 6},     {5, 6},        {0, 1, 7},        {2, 3, 7},    {6, 7},       {0, 1, 8},  {2, 3, 8},
        {7, 8},        {6, 7, 8},     {0, 1, 9},        {2, 3, 9},    {4, 5, 9},    {6, 7, 9},  {8, 9},
        {0, 1, 10},    {2, 3, 10},    {4, 5, 10},       {6, 7, 10},   {8, 10},      {8, 9},     {0, 1, 2, 3, 12},
        {4, 5, 12},    {6, 7, 12},    {8, 12},          {9, 12},      {10, 12},     {12},       {0, 1, 13},
        {2, 3, 13},    {4, 5, 13},    {6, 7, 13},       {8, 13},
    };
    std::map<int, std::vector<int>> groups;
    for (int g = 0; g < OBJECT_GROUP_COUNT; ++g) groups[g] = {};
    for (int g = 0; g < OBJECT_GROUP_COUNT; ++g)
        for (int id : kGroups[g]) groups[g].push_back(id);
    return groups;
}
