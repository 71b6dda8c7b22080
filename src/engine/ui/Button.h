#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScaleBlock.h"

#include <vector>

namespace Engine::UI {

class Graphic;

// A pressable element. onClick fires when a press and a release both land on it, when Enter or
// Space is pressed while it has the focus, and on Press(); never while it is not interactable
// (its own flag, or a group above it), and then it shows its disabled look.
//
// Looks: per state a tint of the target graphic (the first graphic on its object unless set)
// and a scale of the element, reached by a short fade in unscaled time. Focus (the selected
// object of the event system) gives the selected look; the arrow keys move it along the
// navigation.
class Button : public Behaviour, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Event<> onClick;
    bool interactable = true;

    Handle<Graphic> targetGraphic;
    bool tintLook = true;
    bool scaleLook = false;
    ColorBlock colors;
    ScaleBlock scales;
    float fadeDuration = 0.1f;

    Navigation navigation;

    // Its flag, the groups above, and the component active and enabled.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsSelected() const;
    bool IsHighlighted() const { return pointerInside; }

    // Gives this button the focus.
    void Select();
    // What Enter does on a focused button: clicks it (when interactable) with a brief pressed look.
    void Press();

    // The button the arrow key would move the focus to, or null.
    Button* FindSelectable(Navigation::Direction direction) const;

    // The look being shown now (tint and scale), and the ones the state asks for.
    Color CurrentTint() const { return tintNow; }
    float CurrentScale() const { return scaleNow; }
    Color TargetTint() const;
    float TargetScale() const;

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    bool OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // Called by the event system when the focus arrives or leaves.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // Every live button of the running scenes (for automatic navigation).
    static std::vector<Button*> AllButtons();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Graphic* Target() const;
    void ApplyLook();
    void SnapLook();

    bool pointerInside = false;
    bool pointerDown = false;
    float flashLeft = 0.0f; // the pressed look after a keyboard press
    Color tintFrom = Color::White();
    Color tintNow = Color::White();
    float scaleFrom = 1.0f;
    float scaleNow = 1.0f;
    State fadingTo = State::Normal;
    float fadeElapsed = 0.0f;
};

} // namespace Engine::UI
