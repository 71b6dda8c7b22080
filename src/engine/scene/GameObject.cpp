/*
 * Creates scene objects, searches the live scenes by name or tag, and passes changes of activity,
 * attachment and destruction on to Lifecycle, which runs the hooks. New objects are made and owned
 * by a Scene; a given parent decides which one, otherwise the active scene does. The free Destroy
 * functions only forward to Lifecycle, and their pointer forms accept null. DontDestroyOnLoad
 * hands a whole subtree to the kept scene.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <stdexcept>

namespace Engine {

GameObject& GameObject::Create(std::string name, Engine::Transform* parent) {
    if (parent != nullptr) {
        GameObject& object = parent->GameObject().Scene().CreateObject(std::move(name));
        object.Transform().SetParent(parent, false);
        return object;
    }
    if (Runtime::Current() == nullptr) {
        throw std::logic_error("GameObject::Create without a parent needs a running Runtime");
    }
    return SceneManager::Current().ActiveScene().CreateObject(std::move(name));
}

namespace {

GameObject* FindInLiveScenes(const std::function<bool(const GameObject&)>& match) {
    // Without a Runtime the search finds nothing, where SceneManager::Current would throw.
    if (Runtime::Current() == nullptr) {
        return nullptr;
    }
    SceneManager& scenes = SceneManager::Current();
    if (GameObject* found = scenes.ActiveScene().FindActive(match)) {
        return found;
    }
    return scenes.KeptScene().FindActive(match);
}

} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindInLiveScenes([name](const GameObject& object) { return object.Name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInLiveScenes([tag](const GameObject& object) { return object.Tag() == tag; });
}

GameObject::GameObject(Engine::Scene& scene, std::string name) : scene(&scene), name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Engine::Transform* at = &transform; at != nullptr; at = at->Parent()) {
        if (!at->GameObject().activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    // Hooks depend on the whole parent chain, so it is compared before and after the flag changes.
    // Turning on a child of an inactive parent goes from false to false: the flag is stored and no
    // hook runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    if (ActiveInHierarchy() != wasActive) {
        Lifecycle::ActiveChanged(*this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Owner and list entry must be in place before Lifecycle::Attached, which reads the owner and
    // may run Awake, where sibling components can be looked up.
    component->owner = this;
    Component& attached = *component;
    components.push_back(std::move(component));
    Lifecycle::Attached(attached);
}

void Destroy(GameObject& object) { Lifecycle::Destroy(object); }

void Destroy(GameObject* object) {
    if (object != nullptr) {
        Lifecycle::Destroy(*object);
    }
}

void Destroy(Component& component) { Lifecycle::Destroy(component); }

void Destroy(Component* component) {
    if (component != nullptr) {
        Lifecycle::Destroy(*component);
    }
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.IsDestroyed() || !object.Scene().IsLive() || Runtime::Current() == nullptr) {
        return;
    }
    if (object.Transform().Parent() != nullptr) {
        object.Transform().SetParent(nullptr, true);
    }
    Scene& kept = SceneManager::Current().KeptScene();
    if (&object.Scene() != &kept) {
        object.Scene().MoveSubtreeTo(object, kept);
    }
}

} // namespace Engine
