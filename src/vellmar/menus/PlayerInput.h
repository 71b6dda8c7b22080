#pragma once

#include "brenvik/rules/HexGeometry.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class SceneCamera;
}

namespace Vellmar {

// Player actions of a grid game made from the device events: four move directions (arrow
// keys or pointer swipes), a move to the tile under the pointer, the pointer's release, and
// two action keys. The input type chooses which sources count; this game always reads the
// pointer (touch ray cast), so the keyboard paths stay subscribed but ignore their events.
class PlayerInput : public Engine::Behaviour {
public:
    enum class InputType : std::int32_t {
        Undefined = 0,
        Keyboard = 1,
        keyboardOnce = 2,
        MouseSwipe = 3,
        MouseRaycast = 4,
        TouchSwipe = 5,
        TouchRaycast = 6,
    };

    static constexpr const char* tileTag = "Tile";
    static constexpr float rayLength = 100.0f;
    // A tile's hexagon reaches this far from its centre (pointy-topped, in the plane y = its height).
    static constexpr float tileRadius = Brenvik::HexGeometry::tileSize;

    static inline Engine::Handle<PlayerInput> current;
    // True while the heads-up display takes no play (its settings are open or it is not ready);
    // the display installs it. Empty: never.
    static inline std::function<bool()> isBlocked;

    InputType inputType = InputType::Undefined;
    Engine::Event<> MoveLeft;
    Engine::Event<> MoveRight;
    Engine::Event<> MoveUp;
    Engine::Event<> MoveDown;
    Engine::Event<> MoveToTile;
    Engine::Event<> PointerReleasedEvent;
    Engine::Event<> ActionSpace;
    Engine::Event<> ActionLeftShift;
    Engine::Event<> UndefinedInputTypeEvent;
    Engine::Event<> DefinedInputTypeEvent;

    float minDragDistance = 10.0f;
    Engine::Vector3 startPosition;
    Engine::Handle<Engine::SceneCamera> mainCamera;
    bool canInteract = true;
    bool useDiagonalSwipe = true;
    bool pointerIsDown = false;
    bool isSubscribedToKeyboardInput = false;

    int RaycastTile() const { return raycastTile; }

    // The nearest object tagged "Tile" whose hexagon the ray meets within length, or null.
    static Engine::GameObject* RaycastTiles(const Engine::Ray& ray, float length);
    // The decimal number a tile's name holds, 0 when it holds none.
    static int ParseTileNumber(const std::string& name);

    // The handlers, as the device events call them.
    void OnArrowLeft();
    void OnArrowRight();
    void OnArrowUp();
    void OnArrowDown();
    void OnSpace();
    void OnLeftShift();
    void OnPointerDown(Engine::Vector2 position);
    void OnPointerMoved(Engine::Vector2 position);
    void OnPointerUp(Engine::Vector2 position);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool ReadsKeyboard() const { return inputType == InputType::Keyboard || inputType == InputType::keyboardOnce; }
    static bool Blocked() { return isBlocked && isBlocked(); }
    void Raise(Engine::Event<>& move);

    int raycastTile = 0;
    std::vector<Engine::Subscription> keyboardSubscriptions;
    std::vector<Engine::Subscription> pointerSubscriptions;
};

} // namespace Vellmar
