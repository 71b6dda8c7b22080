#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Slider.h"

#include <optional>
#include <vector>

namespace Engine::UI {

// What a pointer or a finger works of a slider that lies in a row which is also a switch: laid
// over the whole row (thumb-sized), a press sets the value where it lands along the bar (its
// left edge 0, its right edge 1, in the slider's steps) and a drag follows the pointer; a tap
// on the row's label or on its switch state still presses the row. A button on the same object,
// if any, says whether it takes input now (and gives scripts its name).
class SliderTrack : public Behaviour, public PointerHandler {
public:
    Handle<Slider> slider;
    // The bar whose length maps to the value; this object's own rectangle without one.
    Handle<Engine::GameObject> bar;
    // The row pressed by a tap on one of the switch parts: a text counts where its letters are.
    Handle<Button> row;
    std::vector<Handle<Engine::GameObject>> switchParts;

    // The value a pointer at screen x stands for (before the slider's steps).
    float ValueAt(float screenX) const;
    // Whether a press there is the row's (a label or state), not the bar's.
    bool OnSwitchPart(Vector2 screen) const;
    // Where a tap presses the row: the middle of its first switch part shown; none without one.
    std::optional<Vector2> RowTapPoint() const;

    bool OnPointerDown(const PointerEventData& data) override;
    bool OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    bool TakesInput() const;
    void Follow(const PointerEventData& data);

    bool switchPress = false;
    bool dragged = false;
};

} // namespace Engine::UI
