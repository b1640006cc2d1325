#pragma once
#include <string>

#include "platform/object/reflect.h"

class GameObject;
class RectTransform;
class RenderContext;
class Routine;

// A behaviour attached to a GameObject. The world calls the lifecycle hooks:
// awake when the object is first active (during cloning, before the cloner
// gets the clone back), onEnable/onDisable each time the component becomes
// active-and-enabled or stops being so, start once before its first update,
// update and lateUpdate every frame, the focus and pause events, and
// onDestroy when the object goes.
class Component {
public:
    virtual ~Component() = default;
    virtual const ClassInfo& classInfo() const = 0;

    GameObject* gameObject() const { return mObject; }
    RectTransform& rect() const;
    const std::string& objectName() const;

    bool enabled() const { return mEnabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return mDestroyed; }

    // Delayed calls of this component's own operation by name, in scaled time.
    void invoke(const std::string& op, float seconds);
    void invokeRepeating(const std::string& op, float seconds, float interval);
    void cancelInvoke();
    void cancelInvoke(const std::string& op);
    bool isInvoking(const std::string& op) const;

    // Routines resume once per frame; they stop when the object is disabled or destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;

    // Set by Graphic; the renderer and the pointer events only look at these.
    bool isGraphic() const { return mGraphic; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onDestroy() {}

    bool mGraphic = false;
    bool mTicks = true;  // false for components that never have per-frame work

private:
    friend class GameObject;
    friend class World;
    GameObject* mObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableDelivered = false;
    bool mStarted = false;
    bool mDestroyed = false;
};

// Declares the class's name and its run-time description; put it first in
// the class body of every component.
#define COMPONENT(T)                                                             \
public:                                                                          \
    static constexpr const char* kClassName = #T;                                \
    const ClassInfo& classInfo() const override { return classInfoOf<T>(); }     \
                                                                                 \
private:

template <class T>
ClassInfo& classInfoOf();
