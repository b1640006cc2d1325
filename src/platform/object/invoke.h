#pragma once
// Calling operations by name with JSON arguments, and printing components:
// what buttons, tweens and the console do with a class's description.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"
#include "platform/object/class_info.h"

class GameObject;

struct OpResult {
    bool ok = true;
    Json value;  // null for operations without a result
    std::string error;
};

struct OpCall {
    const std::vector<Json>& args;
    OpResult result;
};

// Calls an operation of a component by name; errors name the class and operation.
OpResult callOperation(Component* c, std::string_view op, const std::vector<Json>& args);
// Calls a static operation (no instance) with arguments.
OpResult callStaticOperation(const ClassInfo& info, const OpInfo& op, const std::vector<Json>& args);

// A float as the shortest decimal that reads back as it: 0.1f prints 0.1.
Json floatJson(float f);
// Prints a component as an object of its fields plus its object's
// _name, _active, _world [x, y] and _anchored [x, y].
Json componentToJson(Component* c);
// An object's read-only facts for the console: _name, _active, _world, _anchored.
Json objectFacts(GameObject* go);
