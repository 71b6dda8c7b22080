#pragma once

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a scene object. Made only through GameObject::AddComponent, owned by
// its object, freed at the end of the frame it is destroyed in (or when its object goes).
//
// Awake runs once, when the component first finds its object active in the hierarchy (at once
// in AddComponent for an active object outside a build; after the whole tree is built for
// templates and scenes; on first activation otherwise). OnDestroy runs when the component is
// actually freed, only if Awake ran. Components that need per-frame calls derive from Behaviour.
class Component : public Object {
public:
    ~Component() override = default;

    Engine::GameObject& GameObject() const { return *owner; }
    Engine::Transform& Transform() const;

    // Shorthand for GameObject().GetComponent<T>() (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;

    bool HasAwoken() const { return awoken; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnDestroy() {}

private:
    friend class Engine::GameObject;
    friend class Lifecycle;

    Engine::GameObject* owner = nullptr;
    bool awoken = false;
};

} // namespace Engine
