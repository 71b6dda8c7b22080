/*
 * Runs a button's state, click, focus navigation and look. Pointer handlers and Press only set
 * flags and a timer, and CurrentState works the state out from them on each call. Update compares
 * that state with the one last faded to, restarts the fade when they differ, and has ApplyLook
 * write the blended tint and scale to the graphic and the rect. Clicks reach onClick from
 * OnPointerClick and from Press, both behind the interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LiveComponents.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Alpha is scaled too, so a factor below 1 also makes the colour more transparent. Nothing is
// clamped here.
Color Times(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

Vector2 DirectionVector(Navigation::Direction direction) {
    switch (direction) {
    case Navigation::Direction::Up:
        return {0.0f, 1.0f};
    case Navigation::Direction::Down:
        return {0.0f, -1.0f};
    case Navigation::Direction::Left:
        return {-1.0f, 0.0f};
    case Navigation::Direction::Right:
        return {1.0f, 0.0f};
    }
    return {};
}

bool CanTakeFocus(const Button* button) { return button != nullptr && button->IsInteractable(); }

} // namespace

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Effective(GameObject()).interactable;
}

bool Button::IsSelected() const {
    const EventSystem* events = EventSystem::Current();
    return events != nullptr && events->CurrentSelectedGameObject() == &GameObject();
}

// The order of the tests is the priority. A press shows only while the pointer is still inside,
// and a focused button keeps its selected look under the pointer.
Button::State Button::CurrentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if ((pointerDown && pointerInside) || flashLeft > 0.0f) {
        return State::Pressed;
    }
    if (IsSelected()) {
        return State::Selected;
    }
    if (pointerInside) {
        return State::Highlighted;
    }
    return State::Normal;
}

Color Button::TargetTint() const {
    const auto pick = [this](State state) {
        switch (state) {
        case State::Normal:
            return colors.normal;
        case State::Highlighted:
            return colors.highlighted;
        case State::Pressed:
            return colors.pressed;
        case State::Selected:
            return colors.selected;
        case State::Disabled:
            return colors.disabled;
        }
        return colors.normal;
    };
    return Times(pick(CurrentState()), colors.colorMultiplier);
}

float Button::TargetScale() const {
    switch (CurrentState()) {
    case State::Normal:
        return scales.normal;
    case State::Highlighted:
        return scales.highlighted;
    case State::Pressed:
        return scales.pressed;
    case State::Selected:
        return scales.selected;
    case State::Disabled:
        return scales.disabled;
    }
    return scales.normal;
}

void Button::Select() {
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelectedGameObject(&GameObject());
    }
}

// Starts the pressed look, which Update counts down, and invokes the listeners last, so no field
// is touched here after they have run.
void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    // Long enough to be seen even when the looks do not fade.
    flashLeft = std::max(fadeDuration, 0.05f);
    onClick.Invoke();
}

Button* Button::FindSelectable(Navigation::Direction direction) const {
    if (navigation.mode == Navigation::Mode::None) {
        return nullptr;
    }
    if (navigation.mode == Navigation::Mode::Explicit) {
        Button* target = nullptr;
        switch (direction) {
        case Navigation::Direction::Up:
            target = navigation.selectOnUp.Get();
            break;
        case Navigation::Direction::Down:
            target = navigation.selectOnDown.Get();
            break;
        case Navigation::Direction::Left:
            target = navigation.selectOnLeft.Get();
            break;
        case Navigation::Direction::Right:
            target = navigation.selectOnRight.Get();
            break;
        }
        // An explicit target that cannot take the focus gives null; there is no fall back to the
        // automatic search.
        return CanTakeFocus(target) ? target : nullptr;
    }
    // Automatic: the one most nearly straight ahead and near, scored as the distance along the
    // direction over the squared distance.
    const Vector2 from = RectTransform::FrameOf(GameObject()).ScreenRect().Center();
    const Vector2 ahead = DirectionVector(direction);
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* other : AllButtons()) {
        if (other == this || !CanTakeFocus(other)) {
            continue;
        }
        const Vector2 to = RectTransform::FrameOf(other->GameObject()).ScreenRect().Center() - from;
        const float along = Vector2::Dot(to, ahead);
        // Skips what lies beside or behind. It also keeps the squared distance below from being 0.
        if (along <= 0.0f) {
            continue;
        }
        // Going right, a button at (100, 0) scores 100 / 10000 = 0.01 and one at (60, 80), equally
        // far, 0.006. On a tie the earlier one in the list stays.
        const float score = along / to.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Button::OnPointerEnter(const PointerEventData&) { pointerInside = true; }

void Button::OnPointerExit(const PointerEventData&) { pointerInside = false; }

bool Button::OnPointerDown(const PointerEventData&) {
    // Taken even when not interactable: a disabled button still stands in front of what is behind it.
    if (IsInteractable()) {
        pointerDown = true;
    }
    return true;
}

// Cleared without the interactable check, so a button disabled during a press does not stay down.
void Button::OnPointerUp(const PointerEventData&) { pointerDown = false; }

void Button::OnPointerClick(const PointerEventData&) {
    // Asked again, since the button may have been disabled between press and click.
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

std::vector<Button*> Button::AllButtons() { return LiveComponents<Button>(); }

// May be null when no graphic is set and the object has none; ApplyLook then skips the tint.
Graphic* Button::Target() const {
    if (targetGraphic) {
        return targetGraphic.Get();
    }
    return GetComponent<Graphic>();
}

void Button::Awake() { RectTransform::Of(GameObject()); }

void Button::OnEnable() { SnapLook(); }

// Forgets hover, press and flash, so that none of them shows when the button is enabled again.
void Button::OnDisable() {
    pointerInside = false;
    pointerDown = false;
    flashLeft = 0.0f;
}

// Jumps to the current state's look. Setting fadingTo and a full fadeElapsed keeps the next Update
// from fading in from an old look.
void Button::SnapLook() {
    fadingTo = CurrentState();
    tintNow = TargetTint();
    tintFrom = tintNow;
    scaleNow = TargetScale();
    scaleFrom = scaleNow;
    fadeElapsed = fadeDuration;
    ApplyLook();
}

void Button::Update() {
    const float dt = Time::UnscaledDeltaTime();
    // Counted down before the state is read, so the pressed look ends in the same frame as the
    // flash.
    flashLeft = std::max(0.0f, flashLeft - dt);
    const State state = CurrentState();
    if (state != fadingTo) {
        fadingTo = state;
        // Starts from the look on screen, not from the old state's, so a fade interrupted halfway
        // goes on without a jump.
        tintFrom = tintNow;
        scaleFrom = scaleNow;
        fadeElapsed = 0.0f;
    }
    fadeElapsed += dt;
    // With a fade of 0.1 and 0.025 elapsed, t is 0.25. A duration of 0 skips the division and
    // lands at once.
    const float t = fadeDuration > 0.0f ? std::min(1.0f, fadeElapsed / fadeDuration) : 1.0f;
    // Lands exactly on the state's look, so a finished fade reads as that look.
    tintNow = t >= 1.0f ? TargetTint() : Color::Lerp(tintFrom, TargetTint(), t);
    scaleNow = t >= 1.0f ? TargetScale() : scaleFrom + (TargetScale() - scaleFrom) * t;
    ApplyLook();
}

// Runs every Update, so while tintLook is on, a tint set on the graphic from elsewhere is
// overwritten.
void Button::ApplyLook() {
    if (tintLook) {
        if (Graphic* graphic = Target()) {
            graphic->tint = tintNow;
        }
    }
    if (scaleLook) {
        if (RectTransform* rect = GetComponent<RectTransform>()) {
            rect->lookScale = {scaleNow, scaleNow};
        }
    }
}

} // namespace Engine::UI
