#pragma once

#include "engine/ui/Image.h"

#include <memory>

namespace Content {

// The small pictures of the menus, drawn from shapes into whatever rectangle they get.
class MenuPictures {
public:
    MenuPictures() = delete;

    // count stars in a row (1 to 3), gold with a darker rim; the middle one raised.
    static Engine::UI::Image::Painter Stars(int count);
    static Engine::UI::Image::Painter Padlock(Engine::Color color);
    // The logo's lily pad with the dragonfly on it, turned by *twist degrees.
    static Engine::UI::Image::Painter Emblem(std::shared_ptr<const float> twist);
};

} // namespace Content
