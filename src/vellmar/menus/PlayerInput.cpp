/*
 * Turns keys and pointer gestures into move events that other code listens to. OnEnable subscribes
 * to the shared input manager and OnDisable drops the subscriptions. The key handlers act only
 * while ReadsKeyboard holds, and the pointer handlers only while it does not. A press records its
 * start and may hit a tile, a drag from there raises at most one swipe, and the release makes the
 * next one possible.
 */
#include "vellmar/menus/PlayerInput.h"

#include "engine/core/Runtime.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "vellmar/input/GlobalInputManager.h"
#include "vellmar/menus/SwipeDirection.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Vellmar {

namespace {

// Inside a pointy-topped hexagon of circumradius r centred at the origin.
bool InsideHexagon(float x, float z, float r) {
    const float ax = std::fabs(x);
    const float az = std::fabs(z);
    // The flat sides lie at x = ±r * √3 / 2 and the points at z = ±r. The slanted edges fall by
    // 1/√3 per unit of x: for r = 1 the limit on z is 1 at the centre and 0.5 at the sides, where
    // x is about 0.866.
    const float halfWidth = r * std::sqrt(3.0f) / 2.0f;
    return ax <= halfWidth && az <= r - ax / std::sqrt(3.0f);
}

// An inactive object ends the search of its whole branch, while a tile's own children are still
// searched.
void CollectTiles(Engine::GameObject& object, std::vector<Engine::GameObject*>& found) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) {
        return;
    }
    if (object.CompareTag(PlayerInput::tileTag)) {
        found.push_back(&object);
    }
    for (Engine::Transform* child : object.Transform().Children()) {
        CollectTiles(child->GameObject(), found);
    }
}

} // namespace

// Finds the tile under a ray without colliders: the ray is cut with the horizontal plane at each
// tile's height, and the point must lie in the tile's hexagon. The nearest hit wins, and at equal
// distance the first one found. The hexagon is scaled by the tile's x scale only, and its rotation
// is not taken into account.
Engine::GameObject* PlayerInput::RaycastTiles(const Engine::Ray& ray, float length) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    std::vector<Engine::GameObject*> tiles;
    for (Engine::GameObject* root : runtime->Scenes().ActiveScene().RootObjects()) {
        CollectTiles(*root, tiles);
    }
    Engine::GameObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Engine::GameObject* tile : tiles) {
        const Engine::Vector3 centre = tile->Transform().Position();
        const float distance = ray.DistanceToHorizontalPlane(centre.y);
        if (distance < 0.0f || distance > length || distance >= nearestDistance) {
            continue;
        }
        const Engine::Vector3 point = ray.GetPoint(distance);
        const float radius = tileRadius * tile->Transform().LossyScale().x;
        if (InsideHexagon(point.x - centre.x, point.z - centre.z, radius)) {
            nearest = tile;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The whole name has to be a number: "12" gives 12, while "12a", "Tile" and an empty name give 0.
// A tile named "0" cannot be told from these.
int PlayerInput::ParseTileNumber(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    char* end = nullptr;
    const long value = std::strtol(name.c_str(), &end, 10);
    if (end != name.c_str() + name.size() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(value);
}

void PlayerInput::Awake() { current = this; }

void PlayerInput::OnDestroy() {
    if (current == this) {
        current.Reset();
    }
}

void PlayerInput::Start() {
    // Looked up once, so a main camera that appears later is not picked up here.
    mainCamera = Engine::SceneCamera::Main();
    useDiagonalSwipe = SwipeDirection::current ? SwipeDirection::current->diagonalSwipe : true;
    inputType = InputType::TouchRaycast;
}

// The listeners capture this object, so their subscriptions are kept in lists that OnDisable
// empties. Without an input manager nothing is subscribed until the next enable.
void PlayerInput::OnEnable() {
    GlobalInputManager* devices = GlobalInputManager::Current();
    if (devices == nullptr) {
        return;
    }
    if (!devices->KeyboardIsNull()) {
        const std::pair<Engine::Event<>*, void (PlayerInput::*)()> keys[] = {
            {&devices->ArrowLeftContinuousEvent, &PlayerInput::OnArrowLeft},
            {&devices->ArrowLeftEvent, &PlayerInput::OnArrowLeft},
            {&devices->ArrowRightContinuousEvent, &PlayerInput::OnArrowRight},
            {&devices->ArrowRightEvent, &PlayerInput::OnArrowRight},
            {&devices->ArrowUpContinuousEvent, &PlayerInput::OnArrowUp},
            {&devices->ArrowUpEvent, &PlayerInput::OnArrowUp},
            {&devices->ArrowDownContinuousEvent, &PlayerInput::OnArrowDown},
            {&devices->ArrowDownEvent, &PlayerInput::OnArrowDown},
            {&devices->LeftShiftEvent, &PlayerInput::OnLeftShift},
            {&devices->SpaceEvent, &PlayerInput::OnSpace},
        };
        for (const auto& [event, handler] : keys) {
            // The handler is copied into a capture of its own because C++17 does not let a lambda
            // capture a structured binding directly.
            keyboardSubscriptions.push_back(event->AddListener([this, handler = handler] { (this->*handler)(); }));
        }
        isSubscribedToKeyboardInput = true;
    }
    pointerSubscriptions.push_back(devices->PointerDownEvent.AddListener([this](Engine::Vector2 p) { OnPointerDown(p); }));
    pointerSubscriptions.push_back(devices->MousePositionEvent.AddListener([this](Engine::Vector2 p) { OnPointerMoved(p); }));
    pointerSubscriptions.push_back(devices->PointerUpEvent.AddListener([this](Engine::Vector2 p) { OnPointerUp(p); }));
}

void PlayerInput::OnDisable() {
    if (isSubscribedToKeyboardInput) {
        keyboardSubscriptions.clear();
        isSubscribedToKeyboardInput = false;
    }
    pointerSubscriptions.clear();
}

// In Keyboard mode each arrow raises the move of its own name. In any other mode that reads keys
// the moves are turned a quarter clockwise: left raises up, up raises right, right raises down and
// down raises left.
void PlayerInput::OnArrowLeft() {
    if (Blocked() || !ReadsKeyboard()) {
        return;
    }
    (inputType == InputType::Keyboard ? MoveLeft : MoveUp).Invoke();
}

void PlayerInput::OnArrowRight() {
    if (Blocked() || !ReadsKeyboard()) {
        return;
    }
    (inputType == InputType::Keyboard ? MoveRight : MoveDown).Invoke();
}

void PlayerInput::OnArrowUp() {
    if (Blocked() || !ReadsKeyboard()) {
        return;
    }
    (inputType == InputType::Keyboard ? MoveUp : MoveRight).Invoke();
}

void PlayerInput::OnArrowDown() {
    if (Blocked() || !ReadsKeyboard()) {
        return;
    }
    (inputType == InputType::Keyboard ? MoveDown : MoveLeft).Invoke();
}

void PlayerInput::OnSpace() {
    if (Blocked() || !ReadsKeyboard()) {
        return;
    }
    ActionSpace.Invoke();
}

void PlayerInput::OnLeftShift() {
    if (Blocked() || !ReadsKeyboard()) {
        return;
    }
    ActionLeftShift.Invoke();
}

void PlayerInput::OnPointerDown(Engine::Vector2 position) {
    if (Blocked() || ReadsKeyboard()) {
        return;
    }
    pointerIsDown = true;
    // Stored before the camera check, so swipes work even without a camera.
    startPosition = {position.x, position.y, 0.0f};
    if (!mainCamera) {
        return;
    }
    Engine::GameObject* tile = RaycastTiles(mainCamera->Camera().ScreenPointToRay(position), rayLength);
    if (tile == nullptr) {
        return;
    }
    // Set before MoveToTile is raised, so its listeners can read the number. A press that misses
    // every tile leaves the old number in place.
    raycastTile = ParseTileNumber(tile->Name());
    const Engine::Transform& hit = tile->Transform();
    // Only a tile whose second child is switched on answers a press with a move.
    if (hit.ChildCount() > 1 && hit.GetChild(1).GameObject().ActiveSelf()) {
        MoveToTile.Invoke();
    }
}

// Lets one move through per press: further drag events are ignored until OnPointerUp sets
// canInteract again.
void PlayerInput::Raise(Engine::Event<>& move) {
    if (!canInteract) {
        return;
    }
    move.Invoke();
    canInteract = false;
}

void PlayerInput::OnPointerMoved(Engine::Vector2 position) {
    if (Blocked() || ReadsKeyboard() || !pointerIsDown) {
        return;
    }
    const float dx = position.x - startPosition.x;
    const float dy = position.y - startPosition.y;
    if (std::sqrt(dx * dx + dy * dy) < minDragDistance) {
        return;
    }
    if (useDiagonalSwipe) {
        // The quadrant of the drag decides: 50 to the left and 80 up raises MoveUp. A drag exactly
        // along an axis matches none and raises nothing, but it can still count once it leaves the
        // axis.
        if (dx < 0.0f && dy < 0.0f) {
            Raise(MoveLeft);
        } else if (dx > 0.0f && dy > 0.0f) {
            Raise(MoveRight);
        } else if (dx < 0.0f && dy > 0.0f) {
            Raise(MoveUp);
        } else if (dx > 0.0f && dy < 0.0f) {
            Raise(MoveDown);
        }
        return;
    }
    // One axis must reach the distance by itself: with a minimum of 50, a drag of 40 by 40 is
    // about 57 long but raises nothing. Across wins when both reach it. The test against zero
    // matters only for a minimum of zero or less, where no movement would otherwise count as
    // right.
    if (std::fabs(dx) >= minDragDistance && dx != 0.0f) {
        Raise(dx < 0.0f ? MoveLeft : MoveRight);
        return;
    }
    if (std::fabs(dy) >= minDragDistance && dy != 0.0f) {
        Raise(dy > 0.0f ? MoveUp : MoveDown);
    }
}

// Unlike the other pointer handlers this one does not ask Blocked, so a release during a block
// still ends the press instead of leaving pointerIsDown set.
void PlayerInput::OnPointerUp(Engine::Vector2 /*position*/) {
    if (ReadsKeyboard()) {
        return;
    }
    pointerIsDown = false;
    canInteract = true;
    PointerReleasedEvent.Invoke();
}

} // namespace Vellmar
