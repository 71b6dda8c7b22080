#pragma once

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Runtime;
class Scene;

// The engine's bookkeeping of component hooks: waking, enabling, starting, updating and the
// deferred destruction. Used by GameObject, Behaviour, Template, SceneManager and Runtime;
// game code never calls it.
class Lifecycle {
public:
    // A component was just attached to its object.
    static void Attached(Component& component);
    static void EnabledChanged(Behaviour& behaviour);
    // The object's ActiveInHierarchy may have changed for it and its subtree.
    static void ActiveChanged(GameObject& object);

    // Templates and scenes are built between these; components added meanwhile wake at the
    // outermost EndBuild, in creation order.
    static void BeginBuild();
    static void EndBuild();

    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Hooks and memory of everything destroyed so far, until nothing more is destroyed.
    static void ProcessDestroyed();
    // Destroys every object of the scene now, hooks included.
    static void DestroySceneObjects(Scene& scene);
    // Drops a dying scene's behaviours from the update list.
    static void ForgetScene(const Scene& scene);

    static void StartAndUpdate(Runtime& runtime);
    static void LateUpdate(Runtime& runtime);

private:
    static void Wake(Component& component);
    static void Refresh(Behaviour& behaviour);
    static void MarkSubtree(GameObject& object, Runtime& runtime);
    static void Free(GameObject& object);
    static void Free(Component& component);
    static void FinalHooks(Component& component);
};

} // namespace Engine
