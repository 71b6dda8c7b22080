/*
 * Calls the arrangement again only once the canvas width or height has moved by half a unit or
 * more.
 */
#include "content/menus/MenuLayout.h"

#include "engine/ui/Canvas.h"

#include <cmath>

namespace Content {

void MenuLayout::Apply() {
    if (!_canvas || !_arrange) {
        return;
    }
    const Engine::Vector2 size = _canvas->Size();
    if (std::fabs(size.x - _applied.x) < 0.5f && std::fabs(size.y - _applied.y) < 0.5f) {
        return;
    }
    _applied = size;
    _arrange(size);
}

} // namespace Content
