#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/object/type_ops.h"

class GameObject;
class World;

// Builds objects from the JSON of a scene or a template:
//
//   { "name": "Title", "tag": "", "active": true, "base": "ui/Button",
//     "rect": { "anchor": [0.5, 1], "pos": [0, -200], "size": [600, 120] },
//     "components": { "Text": { "mText": "Swatter" } },
//     "children": [ ... ] }
//
// Fields are set and references resolved before any awake runs. A reference
// is "." for the object holding the field, or a path of object names
// ("Panel/Close") looked up first from the root of the template the holder
// came from (a node built from a "base" is such a root), then from the roots
// of the file; a single name is also searched for below those roots.
// Faults are logged with the file and object path, and skipped.
class ObjectBuilder : public RefResolver {
public:
    explicit ObjectBuilder(std::string source);

    GameObject* buildOne(const Json& node, GameObject* parent);
    std::vector<GameObject*> buildMany(const Json& nodes, GameObject* parent);
    int errorCount() const { return mErrors; }

    void defer(const std::string& path, std::function<bool(GameObject*)> assign) override;

    // Writes the fields of one component from a JSON object.
    static bool applyFields(Component* c, const Json& fields, RefResolver* refs, std::string& error);
    static bool applyRect(GameObject* go, const Json& rect, std::string& error);

private:
    struct Pending {
        std::string path;
        std::function<bool(GameObject*)> assign;
        GameObject* holder;
        GameObject* scope;  // the root of the template the holder came from
        std::string where;
    };
    std::string mSource;
    std::vector<Pending> mPending;
    std::vector<GameObject*> mRoots;
    GameObject* mCurrent = nullptr;
    GameObject* mScope = nullptr;
    std::string mCurrentPath;
    int mErrors = 0;

    GameObject* buildNode(const Json& node, GameObject* parent, const std::string& path);
    void resolveAll();
    GameObject* resolve(const std::string& path, GameObject* holder, GameObject* scope) const;
    void error(const std::string& where, const std::string& what);
};
