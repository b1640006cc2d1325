/*
 * Runs a button's configured actions in order, finding each component class by name and calling an
 * operation on a live instance of it. An action that cannot be resolved or fails is logged, and
 * the remaining ones still run. Holding the button tints its picture until release or disabling.
 */
#include "platform/ui/button.h"

#include "platform/log.h"
#include "platform/object/describe.h"
#include "platform/object/game_object.h"
#include "platform/object/invoke.h"
#include "platform/object/type_ops.h"
#include "platform/object/world.h"
#include "platform/ui/graphic.h"

REGISTER_RECORD(ButtonAction);

void ButtonAction::describe(Describer<ButtonAction>& d) {
    DESCRIBE_FIELDS(d, target, component, op, args);
}

REGISTER_COMPONENT(Button);

void Button::describe(Describer<Button>& d) {
    DESCRIBE_FIELDS(d, interactable, onClick, pressedShade);
    DESCRIBE_OPS(d, click);
}

void Button::click() {
    if (!interactable) return;
    for (const ButtonAction& a : onClick) {
        const ClassInfo* info = ClassRegistry::find(a.component);
        if (!info) {
            Log::line("button " + objectName() + ": unknown component " + a.component);
            continue;
        }
        Component* target = nullptr;
        // A given target is searched first; without one the class's registered instance is used.
        // If either yields nothing, the current world is searched for a component of that class.
        if (a.target) target = a.target->getComponent(*info);
        else target = info->instance();
        if (!target) target = World::current().findComponent(*info);
        if (!target) {
            Log::line("button " + objectName() + ": no live " + a.component + " for " + a.op);
            continue;
        }
        std::vector<Json> args;
        // Anything but a JSON array counts as no arguments.
        if (a.args.is_array())
            for (const Json& v : a.args) args.push_back(v);
        const OpResult r = callOperation(target, a.op, args);
        if (!r.ok) Log::line("button " + objectName() + ": " + r.error);
    }
}

void Button::setPressed(bool pressed) {
    // Repeated calls with the same state must not scale the colour again. A press takes a channel
    // from 1 to 0.82 and the release divides by 0.82, so pressedShade must be nonzero and stay
    // unchanged in between.
    if (pressed == mPressed) return;
    mPressed = pressed;
    if (auto* g = gameObject()->getComponent<Graphic>()) {
        const float k = pressed ? pressedShade : 1.0f / pressedShade;
        g->color = {g->color.r * k, g->color.g * k, g->color.b * k, g->color.a};
    }
}
