#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// A named factory for an object tree. The builder fills in a fresh root object (named after
// the template): components, children made with GameObject::Create(name, &root.Transform()).
// Instantiating runs the builder again each time; nothing is copied.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder builder);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Name() const { return name; }

    // One tree built on first use and kept out of every scene: never awake, never updated, not
    // destroyed by scene loads, independent of any runtime. Read it to inspect what instances
    // will carry (e.g. a component's settings) without instantiating.
    const GameObject& Prototype() const;

    // Builds an instance in the active scene (or under parent, in its scene), placed at the
    // world position and rotation. Awake and OnEnable of the whole tree run after it is built,
    // in creation order.
    GameObject& Instantiate(Vector3 position = Vector3::Zero(),
                            Quaternion rotation = Quaternion::Identity(),
                            Transform* parent = nullptr) const;
    // Under parent with the tree's own local pose.
    GameObject& Instantiate(Transform& parent) const;

private:
    void Build(GameObject& root) const;

    std::string name;
    Builder builder;
    mutable std::unique_ptr<Scene> prototypeScene;
};

// Free-function spelling of Template::Instantiate.
GameObject& Instantiate(const Template& original, Vector3 position = Vector3::Zero(),
                        Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);

} // namespace Engine
