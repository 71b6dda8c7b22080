/*
 * Turns presses and drags on one object into slider values, or into a press of the row it covers.
 * OnPointerDown decides which by asking whether the point lies on a switch part, and remembers the
 * answer until OnPointerClick. A press elsewhere, and every drag, goes through Follow, which maps
 * the screen x along the bar and hands it to the slider if input is taken now. The switch parts
 * are tested by what is drawn of them, so the empty space beside a label still works the bar.
 */
#include "engine/ui/SliderTrack.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Where a part is drawn: a text's letters (its rectangle is often wider than what it says),
// anything else its rectangle.
Rect DrawnRect(const Engine::GameObject& part) {
    const Text* text = part.GetComponent<Text>();
    if (text == nullptr) {
        text = part.GetComponentInChildren<Text>();
    }
    const RectTransform::Frame frame = RectTransform::FrameOf(text != nullptr ? text->GameObject() : part);
    const Rect rect = frame.ScreenRect();
    if (text == nullptr) {
        return rect;
    }
    // The text is measured in canvas units and scaled to the screen: 60 units at scale 2 in a 200
    // wide rectangle give 120, starting 40 in when centred.
    const Vector2 units = frame.local.Size();
    const Vector2 size = text->PreferredSize(text->wrap ? units.x : 0.0f);
    const float width = std::min(rect.width, size.x * frame.scale.x);
    const float height = std::min(rect.height, size.y * frame.scale.y);
    float left = rect.x + (rect.width - width) * 0.5f;
    if (text->horizontal == TextSettings::Horizontal::Left) {
        left = rect.x;
    } else if (text->horizontal == TextSettings::Horizontal::Right) {
        left = rect.x + rect.width - width;
    }
    return Rect(left, rect.y + (rect.height - height) * 0.5f, width, height);
}

} // namespace

// A bar from x 100 to 400 gives 0.5 at x 250; beyond its ends the value stays 0 or 1. A bar
// without width gives 0 instead of dividing by it.
float SliderTrack::ValueAt(float screenX) const {
    const Engine::GameObject* along = bar ? bar.Get() : &GameObject();
    const Rect rect = RectTransform::FrameOf(*along).ScreenRect();
    if (rect.width <= 0.0f) {
        return 0.0f;
    }
    return std::clamp((screenX - rect.x) / rect.width, 0.0f, 1.0f);
}

bool SliderTrack::OnSwitchPart(Vector2 screen) const {
    for (const Handle<Engine::GameObject>& part : switchParts) {
        if (part && part->ActiveInHierarchy() && DrawnRect(*part).Contains(screen)) {
            return true;
        }
    }
    return false;
}

std::optional<Vector2> SliderTrack::RowTapPoint() const {
    for (const Handle<Engine::GameObject>& part : switchParts) {
        if (part && part->ActiveInHierarchy()) {
            return DrawnRect(*part).Center();
        }
    }
    return std::nullopt;
}

// Without a button on this object, the canvas groups above decide alone.
bool SliderTrack::TakesInput() const {
    if (const Button* button = GetComponent<Button>()) {
        return button->IsInteractable();
    }
    return CanvasGroup::Effective(GameObject()).interactable;
}

void SliderTrack::Follow(const PointerEventData& data) {
    if (!TakesInput()) {
        return;
    }
    if (Slider* target = slider.Get()) {
        target->SetValue(ValueAt(data.position.x));
    }
}

bool SliderTrack::OnPointerDown(const PointerEventData& data) {
    if (!slider) {
        return false;
    }
    // Cleared on each press, or an earlier drag would keep this tap from reaching the row.
    dragged = false;
    switchPress = row && OnSwitchPart(data.position);
    if (!switchPress) {
        Follow(data);
    }
    return true;
}

bool SliderTrack::OnBeginDrag(const PointerEventData&) { return static_cast<bool>(slider); }

void SliderTrack::OnDrag(const PointerEventData& data) {
    // A drag works the bar wherever it began.
    dragged = true;
    Follow(data);
}

// Where the finger lifts is where the value stays.
void SliderTrack::OnEndDrag(const PointerEventData& data) { Follow(data); }

void SliderTrack::OnPointerClick(const PointerEventData&) {
    // A press that began on a label but turned into a drag has already set the value, so it must
    // not press the row too.
    if (switchPress && !dragged && TakesInput() && row) {
        row->onClick.Invoke();
    }
    switchPress = false;
}

} // namespace Engine::UI
