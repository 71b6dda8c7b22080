/*
 * Owns game objects and keeps the ordered list of root transforms that searches start from.
 * CreateObject adds to both lists; Release takes an object out of the ownership list only, so
 * callers must also mend roots or the parent link. MoveSubtreeTo carries a subtree's ownership
 * into another scene.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <utility>

namespace Engine {

Scene::Scene(std::string name, bool live) : name(std::move(name)), live(live) {}

Scene::~Scene() {
    // Must come first: it reads the scene of each listed component through its owner, which needs
    // the objects still alive.
    Lifecycle::ForgetScene(*this);
    // Children before parents keeps every Transform's parent valid while objects go.
    while (!objects.empty()) {
        objects.pop_back();
    }
}

GameObject& Scene::CreateObject(std::string objectName) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& object = *objects.back();
    roots.push_back(&object.Transform());
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> found;
    for (Transform* root : roots) {
        if (!root->GameObject().IsDestroyed()) {
            found.push_back(&root->GameObject());
        }
    }
    return found;
}

namespace {

GameObject* FindBelow(Transform& at, const std::function<bool(const GameObject&)>& match) {
    GameObject& object = at.GameObject();
    // Stopping at an inactive object skips its subtree, so whatever is matched below is active in
    // the hierarchy without walking up its parents.
    if (object.IsDestroyed() || !object.ActiveSelf()) {
        return nullptr;
    }
    if (match(object)) {
        return &object;
    }
    for (Transform* child : at.Children()) {
        if (GameObject* found = FindBelow(*child, match)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

GameObject* Scene::FindActive(const std::function<bool(const GameObject&)>& match) const {
    for (Transform* root : roots) {
        if (GameObject* found = FindBelow(*root, match)) {
            return found;
        }
    }
    return nullptr;
}

void Scene::MoveSubtreeTo(GameObject& object, Scene& target) {
    if (object.Transform().Parent() == nullptr) {
        std::erase(roots, &object.Transform());
        target.roots.push_back(&object.Transform());
    }
    std::vector<GameObject*> subtree{&object};
    // The list grows while it is walked by index, which puts parents before children: A with
    // children B and C, and D under B, yields A, B, C, D.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->Transform().Children()) {
            subtree.push_back(&child->GameObject());
        }
    }
    for (GameObject* moving : subtree) {
        std::unique_ptr<GameObject> owned = Release(*moving);
        moving->scene = &target;
        target.objects.push_back(std::move(owned));
    }
}

// Passes ownership to the caller, or returns null when the object is not in this scene; dropping
// the result deletes the object.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const auto found = std::find_if(objects.begin(), objects.end(),
                                    [&object](const std::unique_ptr<GameObject>& owned) { return owned.get() == &object; });
    if (found == objects.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*found);
    objects.erase(found);
    return owned;
}

} // namespace Engine
