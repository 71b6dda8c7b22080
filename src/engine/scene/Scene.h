#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// A set of objects loaded and unloaded together. It owns its objects. A live scene takes part
// in the frame loop; a template's prototype lives in a scene that is not live, so nothing in
// it ever wakes, updates or becomes visible to the loop.
class Scene {
public:
    Scene(std::string name, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    bool IsLive() const { return live; }

    GameObject& CreateObject(std::string name);
    // Root objects in sibling order, skipping destroyed ones.
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects.size(); }
    // The first live object active in the hierarchy for which match is true, depth first
    // through the roots in sibling order.
    GameObject* FindActive(const std::function<bool(const GameObject&)>& match) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    friend void DontDestroyOnLoad(GameObject& object);

    // Moves an object and its subtree from this scene into another (ownership and root list).
    void MoveSubtreeTo(GameObject& object, Scene& target);
    std::unique_ptr<GameObject> Release(GameObject& object);

    std::string name;
    bool live;
    std::vector<std::unique_ptr<GameObject>> objects; // creation order
    std::vector<Transform*> roots;                     // sibling order
};

} // namespace Engine
