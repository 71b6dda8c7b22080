/*
 * Runs a stored builder on a fresh root object, either to spawn an instance or to fill a private
 * prototype tree. Both Instantiate overloads keep creation and Build between Lifecycle::BeginBuild
 * and EndBuild, while Prototype builds once on its first call and returns that same tree
 * afterwards.
 */
#include "engine/scene/Template.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace Engine {

Template::Template(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}

Template::~Template() = default;

const GameObject& Template::Prototype() const {
    if (prototypeScene == nullptr) {
        prototypeScene = std::make_unique<Scene>("Prototype of " + name, false);
        GameObject& root = prototypeScene->CreateObject(name);
        Build(root);
    }
    return *prototypeScene->RootObjects().front();
}

GameObject& Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    Lifecycle::BeginBuild();
    GameObject& root = GameObject::Create(name, parent);
    Build(root);
    // Comes after Build, so it overrides a root pose set by the builder, and before EndBuild, so
    // Awake finds the final pose.
    root.Transform().SetPositionAndRotation(position, rotation);
    Lifecycle::EndBuild();
    return root;
}

GameObject& Template::Instantiate(Transform& parent) const {
    Lifecycle::BeginBuild();
    GameObject& root = GameObject::Create(name, &parent);
    Build(root);
    Lifecycle::EndBuild();
    return root;
}

void Template::Build(GameObject& root) const {
    // Calling an empty std::function throws; without a builder the root stays bare.
    if (builder) {
        builder(root);
    }
}

GameObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return original.Instantiate(position, rotation, parent);
}

} // namespace Engine
