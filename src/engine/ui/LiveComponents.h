#pragma once

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <vector>

namespace Engine::UI {

// The active and enabled components of type T in the running scenes (the active scene, then the
// kept one), each in hierarchy order. Empty without a runtime.
template <class T>
std::vector<T*> LiveComponents() {
    std::vector<T*> found;
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return found;
    }
    for (Scene* scene : {&runtime->Scenes().ActiveScene(), &runtime->Scenes().KeptScene()}) {
        for (Engine::GameObject* root : scene->RootObjects()) {
            for (T* component : root->GetComponentsInChildren<T>()) {
                if (component->IsActiveAndEnabled()) {
                    found.push_back(component);
                }
            }
        }
    }
    return found;
}

} // namespace Engine::UI
