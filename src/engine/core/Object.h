#pragma once

#include <memory>

namespace Engine {

// The common base of scene objects and components: something that can be destroyed and that
// weak handles (Handle<T>) and owner-bound event listeners can watch. Destroying an object
// drops its life token at once, so every handle to it reads as empty from that moment, even
// though its memory is only released at the end of the frame.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment Destroy was called on this object (or on an object above it).
    bool IsDestroyed() const { return !life; }

    // Expires when the object is destroyed; watchers keep only this weak reference.
    std::weak_ptr<const void> LifeToken() const { return life; }

protected:
    void MarkDestroyed() { life.reset(); }

private:
    friend class Lifecycle;

    std::shared_ptr<const int> life = std::make_shared<const int>(0);
};

} // namespace Engine
