/*
 * Swaps the pointer's picture as it enters and leaves the object. Disabling restores the arrow as
 * well, so a button that vanishes under the pointer does not leave the hand behind.
 */
#include "vellmar/menus/CustomCursor.h"

#include "engine/render/Texture.h"
#include "engine/ui/Cursor.h"

namespace Vellmar {

void CustomCursor::SetPointerToHand() { Engine::UI::Cursor::SetCursor(cursorTexture, hotSpot, cursorMode); }

void CustomCursor::SetPointerToArrow() { Engine::UI::Cursor::SetCursor(nullptr, hotSpot, cursorMode); }

void CustomCursor::OnPointerEnter(const Engine::UI::PointerEventData& /*data*/) { SetPointerToHand(); }

void CustomCursor::OnPointerExit(const Engine::UI::PointerEventData& /*data*/) { SetPointerToArrow(); }

void CustomCursor::OnDisable() { SetPointerToArrow(); }

} // namespace Vellmar
