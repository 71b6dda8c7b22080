/*
 * Decides when component hooks run and when destroyed objects are freed, working on lists held by
 * the current Runtime. An attached component wakes at once if active, or waits in pendingWake
 * until the outermost EndBuild; Wake calls Awake, and Refresh then brings OnEnable and OnDisable
 * in line with the enabled and active flags. StartAndUpdate and LateUpdate walk the behaviours
 * list. Destroy only marks and queues; ProcessDestroyed later runs the final hooks and releases
 * memory. Objects in scenes that are not live are left out of all this.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The runtime that drives this object's hooks, or null for prototypes and objects made without
// a runtime.
Runtime* DrivingRuntime(const GameObject& object) {
    return object.Scene().IsLive() ? Runtime::Current() : nullptr;
}

} // namespace

void Lifecycle::Attached(Component& component) {
    Runtime* runtime = DrivingRuntime(component.GameObject());
    if (runtime == nullptr) {
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        runtime->behaviours.push_back(behaviour);
    }
    if (runtime->buildDepth > 0) {
        runtime->pendingWake.push_back(&component);
        return;
    }
    if (component.GameObject().ActiveInHierarchy()) {
        Wake(component);
    }
}

void Lifecycle::EnabledChanged(Behaviour& behaviour) {
    // Before Awake a change is only stored in the flag; Wake takes it into account later through
    // Refresh.
    if (behaviour.awoken) {
        Refresh(behaviour);
    }
}

void Lifecycle::ActiveChanged(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    Runtime* runtime = DrivingRuntime(object);
    if (runtime == nullptr) {
        return;
    }
    const bool active = object.ActiveInHierarchy();
    // Hooks may add components; walk by index over the ones present now.
    const std::size_t count = object.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.components[i];
        if (component.IsDestroyed()) {
            continue;
        }
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        if (!active && behaviour != nullptr) {
            runtime->routines.StopAll(behaviour);
        }
        if (active && !component.awoken) {
            if (runtime->buildDepth == 0) {
                Wake(component);
            }
            continue;
        }
        if (behaviour != nullptr && component.awoken) {
            Refresh(*behaviour);
        }
    }
    // Copied because hooks run in the recursion may add or reparent children.
    const std::vector<Transform*> children = object.Transform().Children();
    for (Transform* child : children) {
        ActiveChanged(child->GameObject());
    }
}

void Lifecycle::BeginBuild() {
    if (Runtime* runtime = Runtime::Current()) {
        ++runtime->buildDepth;
    }
}

void Lifecycle::EndBuild() {
    Runtime* runtime = Runtime::Current();
    // Only the outermost call goes on: from depth 2 the first EndBuild leaves 1 and returns, the
    // second reaches 0 and wakes.
    if (runtime == nullptr || --runtime->buildDepth > 0) {
        return;
    }
    // Taking the list out leaves an empty one for builds started by the hooks below. Each entry is
    // tested when its turn comes, as an earlier Awake may have destroyed, woken or deactivated it;
    // inactive ones are dropped here and wake through ActiveChanged.
    std::vector<Component*> waking = std::exchange(runtime->pendingWake, {});
    for (Component* component : waking) {
        if (!component->IsDestroyed() && !component->awoken &&
            component->GameObject().ActiveInHierarchy()) {
            Wake(*component);
        }
    }
}

void Lifecycle::Wake(Component& component) {
    if (!component.awoken) {
        // Set before the call, so an Awake that toggles its own object is not entered twice.
        component.awoken = true;
        component.Awake();
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        Refresh(*behaviour);
    }
}

void Lifecycle::Refresh(Behaviour& behaviour) {
    if (behaviour.IsDestroyed()) {
        return; // OnDisable waits for the destruction step
    }
    const bool should = behaviour.awoken && behaviour.enabled &&
                        behaviour.GameObject().ActiveInHierarchy();
    // enabledInScene records which hook ran last, so repeated calls do nothing and OnEnable and
    // OnDisable alternate. It is updated before the hook so that nested calls see the new state.
    if (should == behaviour.enabledInScene) {
        return;
    }
    behaviour.enabledInScene = should;
    if (should) {
        behaviour.OnEnable();
    } else {
        behaviour.OnDisable();
    }
}

void Lifecycle::Destroy(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    Runtime* runtime = DrivingRuntime(object);
    if (runtime == nullptr) {
        return; // prototypes live as long as their template
    }
    // The whole subtree is marked now, but only its top is queued, since Free descends by itself.
    MarkSubtree(object, *runtime);
    runtime->pendingDestroy.push_back(&object);
}

void Lifecycle::Destroy(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    Runtime* runtime = DrivingRuntime(component.GameObject());
    if (runtime == nullptr) {
        return;
    }
    runtime->routines.StopAll(&component);
    component.MarkDestroyed();
    runtime->pendingDestroy.push_back(&component);
}

void Lifecycle::MarkSubtree(GameObject& object, Runtime& runtime) {
    for (const std::unique_ptr<Component>& component : object.components) {
        runtime.routines.StopAll(component.get());
        component->MarkDestroyed();
    }
    object.MarkDestroyed();
    for (Transform* child : object.Transform().Children()) {
        MarkSubtree(child->GameObject(), runtime);
    }
}

void Lifecycle::ProcessDestroyed() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    // Final hooks may destroy more; that lands in the emptied queue and gets another pass.
    // Pointers to marked components leave the other lists before their memory goes.
    while (!runtime->pendingDestroy.empty()) {
        std::erase_if(runtime->behaviours, [](const Behaviour* behaviour) { return behaviour->IsDestroyed(); });
        std::erase_if(runtime->pendingWake, [](const Component* component) { return component->IsDestroyed(); });
        // Destroying a child and then its parent queues both, child first, and freeing the child
        // detaches it from the parent. In the other order the child is already marked, so it is
        // not queued and goes with the parent.
        const std::vector<Object*> batch = std::exchange(runtime->pendingDestroy, {});
        for (Object* doomed : batch) {
            if (auto* object = dynamic_cast<GameObject*>(doomed)) {
                Free(*object);
            } else if (auto* component = dynamic_cast<Component*>(doomed)) {
                Free(*component);
            }
        }
    }
}

void Lifecycle::DestroySceneObjects(Scene& scene) {
    ProcessDestroyed();
    // Hooks of dying objects may make new ones in the same scene; a few rounds catch them.
    for (int round = 0; round < 4 && !scene.roots.empty(); ++round) {
        const std::vector<Transform*> roots = scene.roots;
        for (Transform* root : roots) {
            Destroy(root->GameObject());
        }
        ProcessDestroyed();
    }
    // Objects still left after four rounds stay owned by the scene, so pointers to them are taken
    // off the runtime's lists here.
    ForgetScene(scene);
}

void Lifecycle::ForgetScene(const Scene& scene) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr || !scene.IsLive()) {
        return;
    }
    std::erase_if(runtime->behaviours,
                  [&scene](const Behaviour* behaviour) { return &behaviour->GameObject().Scene() == &scene; });
    std::erase_if(runtime->pendingWake,
                  [&scene](const Component* component) { return &component->GameObject().Scene() == &scene; });
    std::erase_if(runtime->pendingDestroy, [&scene](const Object* doomed) {
        if (const auto* object = dynamic_cast<const GameObject*>(doomed)) {
            return &object->Scene() == &scene;
        }
        return &static_cast<const Component*>(doomed)->GameObject().Scene() == &scene;
    });
}

// Flags are cleared before each hook, so neither runs twice. A component that never woke gets
// neither.
void Lifecycle::FinalHooks(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour != nullptr && behaviour->enabledInScene) {
        behaviour->enabledInScene = false;
        behaviour->OnDisable();
    }
    if (component.awoken) {
        component.awoken = false;
        component.OnDestroy();
    }
}

// Runs this object's final hooks, then frees the children, and releases the object last, so hooks
// below can still reach their parents.
void Lifecycle::Free(GameObject& object) {
    // Hooks may add components to the dying object; those die with it, unhooked.
    const std::size_t count = object.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        FinalHooks(*object.components[i]);
    }
    const std::vector<Transform*> children = object.Transform().Children();
    for (Transform* child : children) {
        Free(child->GameObject());
    }
    // A final hook may have attached behaviours after ProcessDestroyed cleaned the list; they die
    // with the object and must not stay listed.
    Runtime* runtime = Runtime::Current();
    std::erase_if(runtime->behaviours,
                  [&object](const Behaviour* behaviour) { return &behaviour->GameObject() == &object; });
    Transform& transform = object.Transform();
    if (transform.parent != nullptr) {
        std::erase(transform.parent->children, &transform);
        transform.parent = nullptr;
    } else {
        std::erase(object.Scene().roots, &transform);
    }
    // The returned pointer is discarded, which deletes the object here; object and transform are
    // invalid afterwards.
    object.Scene().Release(object);
}

void Lifecycle::Free(Component& component) {
    FinalHooks(component);
    GameObject& object = component.GameObject();
    Runtime* runtime = Runtime::Current();
    std::erase(runtime->behaviours, dynamic_cast<Behaviour*>(&component));
    std::erase_if(object.components,
                  [&component](const std::unique_ptr<Component>& owned) { return owned.get() == &component; });
}

void Lifecycle::StartAndUpdate(Runtime& runtime) {
    // The count is fixed first, so behaviours attached by these hooks wait for the next call, and
    // indexing survives growth of the vector.
    const std::size_t count = runtime.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *runtime.behaviours[i];
        if (!behaviour.IsDestroyed() && behaviour.enabledInScene && !behaviour.started) {
            behaviour.started = true;
            behaviour.Start();
        }
    }
    // A separate loop lets the Start calls finish before the first Update. If Start at index 2
    // enables the behaviour at index 0, that one is still unstarted here and is skipped until the
    // next call.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *runtime.behaviours[i];
        if (!behaviour.IsDestroyed() && behaviour.enabledInScene && behaviour.started) {
            behaviour.Update();
        }
    }
}

void Lifecycle::LateUpdate(Runtime& runtime) {
    const std::size_t count = runtime.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *runtime.behaviours[i];
        // Behaviours attached during Update fall within the count but have not started, so they
        // are skipped.
        if (!behaviour.IsDestroyed() && behaviour.enabledInScene && behaviour.started) {
            behaviour.LateUpdate();
        }
    }
}

} // namespace Engine
