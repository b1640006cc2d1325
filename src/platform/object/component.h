#pragma once
#include <string>
#include <type_traits>

class GameObject;
class RectTransform;
class Routine;
class Scheduler;
struct ClassInfo;
template <class T>
class Describer;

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
    // Whether a scene prepared ahead of its load (PicturePreparer::prepareScene)
    // prepares this object's pictures: not for what the coming play will
    // not show (another mode's content).
    virtual bool preparedAhead() const { return true; }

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

    // Ends the search for a class's nearest described base (see COMPONENT).
    template <class Derived>
    friend Component* describedBaseOf(const Component*, Derived*) {
        return nullptr;
    }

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
    Scheduler& scheduler() const;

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
// the class body of every component class, abstract ones too. The source file
// defines describe and says REGISTER_COMPONENT(T) (describe.h); without that
// the class does not link. The friend lets describe.h find the nearest
// described base class, whose fields and operations come first.
#define COMPONENT(T)                                                \
public:                                                             \
    static constexpr const char* kClassName = #T;                   \
    static const ClassInfo& staticClassInfo();                      \
    const ClassInfo& classInfo() const override;                    \
    static void describe(Describer<T>& d);                          \
    template <class Derived>                                        \
        requires(!std::is_same_v<Derived, T>)                       \
    friend T* describedBaseOf(const T*, Derived*) {                 \
        return nullptr;                                             \
    }                                                               \
                                                                    \
private:

