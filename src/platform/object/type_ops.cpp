#include "platform/object/type_ops.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/object/game_object.h"
#include "platform/scene/world.h"

namespace reflect_detail {

bool parseIndex(std::string_view key, long long& out) {
    if (key.empty()) return false;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), out);
    return ec == std::errc() && ptr == key.data() + key.size();
}

namespace {
std::string kindOf(const Json& j) { return j.type_name(); }
}  // namespace

bool readFloats(const Json& j, float* out, int n, std::string& error) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        error = "expected a list of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            error = "expected a list of " + std::to_string(n) + " numbers";
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

Json refName(const GameObject* go) {
    if (!go || go->isDestroyed()) return nullptr;
    return go->name;
}

GameObject* findByPath(const std::string& path) { return World::current().find(path, true); }

void GameObjectRefOps::forgetDestroyed(void* v) const {
    GameObject*& go = *static_cast<GameObject**>(v);
    if (go && go->isDestroyed()) go = nullptr;
}

bool BoolOps::fromJson(void* v, const Json& j, RefResolver*, std::string& e) const {
    if (j.is_boolean()) {
        *static_cast<bool*>(v) = j.get<bool>();
        return true;
    }
    if (j.is_number_integer()) {  // 0 and 1 read as flags, as hand-written data often has them
        *static_cast<bool*>(v) = j.get<long long>() != 0;
        return true;
    }
    e = "expected true or false, got " + kindOf(j);
    return false;
}

bool IntOps::fromJson(void* v, const Json& j, RefResolver*, std::string& e) const {
    if (j.is_number_integer()) {
        const long long x = j.get<long long>();
        if (x < INT_MIN || x > INT_MAX) {
            e = "integer out of range";
            return false;
        }
        *static_cast<int*>(v) = static_cast<int>(x);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) {
            *static_cast<int*>(v) = static_cast<int>(d);
            return true;
        }
    }
    e = "expected an integer, got " + (j.is_number() ? j.dump() : kindOf(j));
    return false;
}

Json FloatOps::toJson(const void* v, int) const { return floatJson(*static_cast<const float*>(v)); }

bool FloatOps::fromJson(void* v, const Json& j, RefResolver*, std::string& e) const {
    if (!j.is_number()) {
        e = "expected a number, got " + kindOf(j);
        return false;
    }
    *static_cast<float*>(v) = j.get<float>();
    return true;
}

bool StringOps::fromJson(void* v, const Json& j, RefResolver*, std::string& e) const {
    if (!j.is_string()) {
        e = "expected a string, got " + kindOf(j);
        return false;
    }
    *static_cast<std::string*>(v) = j.get<std::string>();
    return true;
}

bool ObjectRefOps::fromJson(void* v, const Json& j, RefResolver* refs, std::string& e) const {
    if (j.is_null()) {
        assign(v, nullptr);
        return true;
    }
    if (!j.is_string()) {
        e = "expected an object path or null, got " + kindOf(j);
        return false;
    }
    const std::string path = j.get<std::string>();
    if (refs) {
        refs->defer(path, [this, v](GameObject* go) { return assign(v, go); });
        return true;
    }
    GameObject* go = findByPath(path);
    if (!go) {
        e = "no object named " + path;
        return false;
    }
    if (!assign(v, go)) {
        e = path + " does not fit a " + typeName();
        return false;
    }
    return true;
}

}  // namespace reflect_detail
