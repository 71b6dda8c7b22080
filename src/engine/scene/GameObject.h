#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// A scene object: name, tag, active flag, transform, components. Objects are owned by their
// scene; code holds them by reference for the moment and by Handle<GameObject> across frames.
class GameObject final : public Object {
public:
    // A new active object: a child of parent (in the parent's scene), or a root of the active
    // scene. Needs a running Runtime unless a parent is given.
    static GameObject& Create(std::string name = "GameObject", Engine::Transform* parent = nullptr);

    // The first active object with that name (or tag), searching the active scene and then the
    // kept scene, roots in sibling order, each depth first; null when none. For tools, scripted
    // input and tests; game code keeps references instead.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    GameObject(Engine::Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const;
    // Activating calls Awake (first time) and OnEnable on the subtree's components that become
    // active; deactivating stops their routines and calls OnDisable.
    void SetActive(bool active);

    Engine::Transform& Transform() { return transform; }
    const Engine::Transform& Transform() const { return transform; }
    Engine::Scene& Scene() const { return *scene; }

    // Constructs T(args...) on this object. Awake and OnEnable follow at once when the object
    // is active in the hierarchy and no template or scene is being built (see Component).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first live component of type T (or derived from it) in creation order, or null.
    template <class T>
    T* GetComponent() const {
        for (const std::unique_ptr<Component>& component : components) {
            if (component->IsDestroyed()) {
                continue;
            }
            if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }

    // Searches this object, then its children depth first in child order. Inactive objects are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, true, includeInactive, true);
        return found.empty() ? nullptr : found.front();
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, true, includeInactive);
        return found;
    }

    // Every component, including destroyed ones not yet freed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Lifecycle;
    friend class Engine::Scene;
    friend class Engine::Transform;

    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void CollectComponents(std::vector<T*>& found, bool recurse, bool includeInactive,
                           bool firstOnly = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        CollectActive(found, recurse, includeInactive, firstOnly);
    }

    // CollectComponents once this object is known to be looked in: its children need only be
    // active themselves, their parents having been checked on the way down.
    template <class T>
    void CollectActive(std::vector<T*>& found, bool recurse, bool includeInactive, bool firstOnly) const {
        for (const std::unique_ptr<Component>& component : components) {
            if (component->IsDestroyed()) {
                continue;
            }
            if (T* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
                if (firstOnly) {
                    return;
                }
            }
        }
        if (!recurse) {
            return;
        }
        for (const Engine::Transform* child : transform.Children()) {
            const GameObject& object = child->GameObject();
            if (object.IsDestroyed() || (!includeInactive && !object.activeSelf)) {
                continue;
            }
            object.CollectActive(found, true, includeInactive, firstOnly);
            if (firstOnly && !found.empty()) {
                return;
            }
        }
    }

    Engine::Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    Engine::Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
};

// Destroys the object with its whole subtree, or one component. From the call on: handles read
// as empty, component queries skip it, routines of its behaviours are stopped, and it gets no
// more Start, Update or LateUpdate. OnDisable and OnDestroy run, and memory is released, in the
// deferred-destruction step at the end of the frame (objects in the order they were destroyed;
// within an object, its components in creation order, then its children). Destroying twice, or
// a null pointer, does nothing.
void Destroy(GameObject& object);
void Destroy(GameObject* object);
void Destroy(Component& component);
void Destroy(Component* component);

// Keeps the object (moved to the root level, world pose kept, if it had a parent) across scene
// loads.
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace Engine
