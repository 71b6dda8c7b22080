#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

// Implemented by components that react to the pointer over UI (a button, a scroll area, a
// cursor changer). The event system calls them on active and enabled components only.
//
// Enter and exit go to every object the pointer comes over or leaves, ancestors included (a
// button gets them while the pointer is over its label). The others go up the hierarchy from
// the object hit to the first object with a handler that takes them (returns true): that one
// gets the press, and its up and click follow; a click needs the release over the pressed
// object or something inside it.
// A drag that begins on another handler than the one pressed cancels the press, so dragging a
// scroll area full of buttons clicks none of them.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual bool OnPointerDown(const PointerEventData&) { return false; }
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual bool OnBeginDrag(const PointerEventData&) { return false; }
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual bool OnScroll(const PointerEventData&) { return false; }
};

} // namespace Engine::UI
