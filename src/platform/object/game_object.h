#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/component.h"

class World;

// A node of the object tree: a name, a tag, an active flag, a parent and
// ordered children, and components. Every object has a RectTransform as its
// first component.
class GameObject {
public:
    std::string name;
    std::string tag;

    GameObject(World* world, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World* world() const { return mWorld; }

    bool activeSelf() const { return mActive; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool isDestroyed() const { return mDestroyed; }

    GameObject* parent() const { return mParent; }
    size_t childCount() const { return mChildren.size(); }
    GameObject* child(size_t i) const { return mChildren[i].get(); }
    GameObject* findChild(std::string_view childName) const;
    // Descendant by a path of names such as "Panel/Title".
    GameObject* findPath(std::string_view path) const;
    // Moves the object under a new parent (nullptr: a root), keeping its local layout.
    void setParent(GameObject* newParent);
    void setAsFirstSibling();
    void setAsLastSibling();
    int siblingIndex() const;

    RectTransform& rect() const { return *mRect; }

    Component* addComponent(const ClassInfo& info);
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(T::staticClassInfo()));
    }
    // The first live component of the class or a subclass of it.
    Component* getComponent(const ClassInfo& info) const;
    Component* getComponent(std::string_view className) const;
    template <class T>
    T* getComponent() const {
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : mChildren)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // The object's root survives scene loads.
    void dontDestroyOnLoad();
    bool survivesSceneLoad() const { return mSurvives; }

private:
    friend class World;
    World* mWorld;
    GameObject* mParent = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    RectTransform* mRect = nullptr;
    bool mActive = true;
    bool mDestroyed = false;
    bool mSurvives = false;
};

template <class T>
T* Component::getComponent() const {
    return mObject->getComponent<T>();
}
