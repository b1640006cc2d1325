#pragma once
#include <string>
#include <nlohmann/json.hpp>

#include "platform/object/type_ops.h"

struct ClassInfo;

// What a console path names: "ControlGames.mStatus", "GameLevel.arrItem.0.mBlood".
// The first part is a class; its live static instance (or, for classes
// without one, the first active component of the class) holds the fields.
struct PathTarget {
    TypeOps::Slot slot;              // a value, when the path goes past the class
    Component* component = nullptr;  // the component, when the path is only a class
    bool computed = false;           // _name, _active, _world or _anchored of a component
    Json value;                      // ... and its value (read-only)

    Json toJson() const;
};

bool resolveObjectPath(const std::string& path, PathTarget& out, std::string& error);
// The live component of a class for the console: static instance first.
Component* liveComponent(const ClassInfo& info);
// Prints what a path names, or null when it names nothing.
Json readPath(const std::string& path);
